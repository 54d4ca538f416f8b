#!/usr/bin/env python3
"""Reads the bot's progress lines from LOG_DIR/seed-<S>.log and writes OUT_DIR/balance.csv,
the gnuplot plots (balance.png and one PNG per figure) and a short summary per seed (printed
and in summary.txt).

Usage: balance_report.py LOG_DIR OUT_DIR
A progress line reads: autoplay 12 min: money=1375 treated=41 beds=5 purchases=7 hash=<16 hex>
"""
import glob
import os
import re
import subprocess
import sys

LINE = re.compile(
    r"^autoplay (\d+) min: money=(-?\d+) treated=(\d+) beds=(\d+) purchases=(\d+) hash=([0-9a-f]{16})$")
STARTING_BEDS = 2  # a new player's beds in the hospital level, before anything is bought
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "balance.gp")


def seed_of(path):
    m = re.match(r"seed-(\d+)\.log$", os.path.basename(path))
    return int(m.group(1)) if m else None


def parse(path):
    """Rows (minute, money, treated, beds, purchases) in minute order; other lines are skipped."""
    rows = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = LINE.match(line.rstrip("\n"))
            if m:
                minute, money, treated, beds, purchases = (int(g) for g in m.groups()[:5])
                rows[minute] = (minute, money, treated, beds, purchases)
    return [rows[k] for k in sorted(rows)]


def first_minute(rows, test):
    return next((r[0] for r in rows if test(r)), None)


def summary(seed, rows):
    if not rows:
        return f"seed {seed}: no progress lines (is the bot in this build? see the seed's log)"
    last = rows[-1]
    at = lambda m: "never" if m is None else f"minute {m}"
    minutes = last[0] - rows[0][0] + 1
    return (f"seed {seed}: {last[0]} min, money {last[1]}, treated {last[2]} "
            f"({last[2] / max(last[0], 1):.1f}/min), beds {last[3]}, purchases {last[4]}; "
            f"first purchase by {at(first_minute(rows, lambda r: r[4] > 0))}, "
            f"first bed bought by {at(first_minute(rows, lambda r: r[3] > STARTING_BEDS))}, "
            f"5 beds by {at(first_minute(rows, lambda r: r[3] >= 5))}"
            + ("" if minutes == len(rows) else f"; {minutes - len(rows)} minute lines missing"))


def main():
    log_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    runs = sorted((seed_of(p), p) for p in glob.glob(os.path.join(log_dir, "seed-*.log")) if seed_of(p) is not None)
    if not runs:
        print(f"balance: no seed-<S>.log files in {log_dir}", file=sys.stderr)
        return 2
    parsed = [(seed, parse(path)) for seed, path in runs]
    # Plots of an earlier report must not pass for this one's.
    for name in ["balance.png", "money.png", "treated.png", "beds.png", "purchases.png"]:
        if os.path.exists(os.path.join(out_dir, name)):
            os.remove(os.path.join(out_dir, name))
    for old in glob.glob(os.path.join(out_dir, "seed-*.dat")):
        os.remove(old)

    with open(os.path.join(out_dir, "balance.csv"), "w") as csv:
        csv.write("seed,minute,money,treated,beds,purchases\n")
        for seed, rows in parsed:
            for r in rows:
                csv.write(f"{seed},{','.join(str(v) for v in r)}\n")
    # One whitespace table per seed for gnuplot, with the patients treated during each minute.
    plotted = []
    for seed, rows in parsed:
        if not rows:
            continue
        with open(os.path.join(out_dir, f"seed-{seed}.dat"), "w") as dat:
            dat.write("# minute money treated treated_in_minute beds purchases\n")
            before = (0, 0)  # (minute, treated) of the line before; a missing minute spreads over the gap
            for minute, money, treated, beds, purchases in rows:
                per_minute = (treated - before[1]) / max(minute - before[0], 1)
                dat.write(f"{minute} {money} {treated} {per_minute:g} {beds} {purchases}\n")
                before = (minute, treated)
        plotted.append(seed)

    lines = [summary(seed, rows) for seed, rows in parsed]
    with open(os.path.join(out_dir, "summary.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    if not plotted:
        return 1
    seeds = " ".join(str(s) for s in plotted)
    subprocess.run(["gnuplot", "-e", f"dir='{out_dir}'; seeds='{seeds}'", SCRIPT], check=True)
    print(f"report: {out_dir}/balance.csv, {out_dir}/balance.png "
          f"(and money.png, treated.png, beds.png, purchases.png)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
