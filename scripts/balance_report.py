#!/usr/bin/env python3
"""Reads the bots' progress lines from LOG_DIR/seed-<S>.log (the default bot) and
LOG_DIR/human-seed-<S>.log (--autoplay=human), with what each bought and each payment it collected,
and when, from the game logs beside them (<run>.game.log), and writes OUT_DIR/balance.csv, the gnuplot plots (balance.png
and one PNG per figure) and a summary per run beside the pacing goals (printed and in
summary.txt).

Usage: balance_report.py LOG_DIR OUT_DIR
A progress line reads:
  autoplay 12 min: money=1375 treated=41 beds=5 full=3.4 purchases=7 hash=<16 hex>
and the game log's lines read:
  autoplay: bought Pad_Bed_3 at 88.5 s
  autoplay: collected 2 payments (7 in all) at 83.6 s
  Hospital 2 begins
  Hospital 1 complete: 1620 s, 410 patients, 52000 money
A run that moves on to the next hospital is reported hospital by hospital, each against the same
pacing goals counted from its own start, with the time each took.
"""
import glob
import os
import re
import subprocess
import sys

LINE = re.compile(r"^autoplay (\d+) min: money=(-?\d+) treated=(\d+) beds=(\d+) full=(\d+\.\d) "
                  r"purchases=(\d+) hash=([0-9a-f]{16})$")
BOUGHT = re.compile(r"autoplay: bought (\S+) at ([0-9.]+) s")
COLLECTED = re.compile(r"autoplay: collected (\d+) payments \(\d+ in all\) at ([0-9.]+) s")
RUN = re.compile(r"^((?:human-)?seed-(\d+))\.log$")
BEGINS = re.compile(r"^Hospital (\d+) begins$")
COMPLETE = re.compile(r"^Hospital (\d+) complete: ([0-9.]+) s, (\d+) patients, (-?\d+) money$")
# Minutes each hospital should take the human-paced bot, from its own start.
FINISH_IN = {1: (22.0, 35.0), 2: (30.0, 50.0), 3: (40.0, 70.0)}
STARTING_BEDS = 2  # a new player's beds in the hospital level, before anything is bought
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "balance.gp")

# The pacing goals, measured with the human-paced bot.
FIRST_BY = 60.0        # seconds: the first purchase
EARLY_UNTIL, EARLY_GAP = 300.0, 60.0    # no gap between purchases over 60 s to minute 5
LATE_UNTIL, LATE_GAP = 1800.0, 150.0    # nor over 150 s to minute 30
BUSY_FROM, BUSY_TO, BUSY_SHARE = 20, 30, 0.60  # beds at least 60% occupied over minutes 20-30
# The first minutes: payments collected into the money, counted by payment.
FIRST_PAY_BY = 30.0                      # seconds: the first payment collected
PAID_BY = [(60.0, 3), (120.0, 6)]        # at least this many payments collected by then
QUIET_FROM, QUIET_TO, QUIET_GAP = 30.0, 180.0, 20.0  # no stretch this long without a payment or a purchase


def parse(path):
    """Rows (minute, money, treated, beds, full, purchases) in minute order; other lines are skipped."""
    rows = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = LINE.match(line.rstrip("\n"))
            if m:
                g = m.groups()
                rows[int(g[0])] = (int(g[0]), int(g[1]), int(g[2]), int(g[3]), float(g[4]), int(g[5]))
    return [rows[k] for k in sorted(rows)]


def purchases(path):
    """(seconds, name) of everything the bot bought, in order."""
    out = []
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = BOUGHT.search(line)
                if m:
                    out.append((float(m.group(2)), m.group(1)))
    return out


def payments(path):
    """(seconds, count) of every collection of payments the bot made, in order."""
    out = []
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = COLLECTED.search(line)
                if m:
                    out.append((float(m.group(2)), int(m.group(1))))
    return out


def hospitals(path):
    """[(hospital, begins_at_s, took_s or None)] in the order played; [] for a run that never moved on.
    Game time runs on through a move, so each hospital begins where the one before was completed."""
    out = []
    if not os.path.exists(path):
        return out
    at = 0.0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = BEGINS.match(line)
            if m:
                out.append([int(m.group(1)), at, None])
                continue
            m = COMPLETE.match(line)
            if m and out and out[-1][0] == int(m.group(1)):
                out[-1][2] = float(m.group(2))
                at = out[-1][1] + out[-1][2]
    return [tuple(h) for h in out] if len(out) > 1 else []


def quiet(paid, bought, end):
    """The longest stretch within QUIET_FROM..QUIET_TO (or the run's end) with neither a payment
    collected nor a purchase completed, and where it starts."""
    stop = min(QUIET_TO, end)
    times = sorted(t for t, _ in paid + bought if QUIET_FROM < t < stop)
    longest, at = 0.0, QUIET_FROM
    prev = QUIET_FROM
    for t in times + [stop]:
        if t - prev > longest:
            longest, at = t - prev, prev
        prev = t
    return longest, at


def gaps(bought, end, late_until=LATE_UNTIL):
    """The longest gap between purchases ending by minute 5, and by the end of the run (or 30 min)."""
    times = [t for t, _ in bought]
    early = late = 0.0
    prev = None
    for t in times + ([min(end, late_until)] if times else []):
        if prev is not None:
            if t <= EARLY_UNTIL:
                early = max(early, t - prev)
            elif t <= late_until:
                late = max(late, t - prev)
            if prev < EARLY_UNTIL < t:
                early = max(early, min(t, EARLY_UNTIL) - prev)
        prev = t
    return early, late


def bed_rates(rows):
    """Patients treated per minute while each count of beds stood (plateaus of two minutes or more,
    leaving out the minute each bed came in)."""
    out = []
    prev = (0, 0)
    runs = {}
    for minute, _, treated, beds, _, _ in rows:
        runs.setdefault(beds, []).append(treated - prev[1])
        prev = (minute, treated)
    for beds in sorted(runs):
        per = runs[beds][1:]
        if len(per) >= 2:
            out.append((beds, sum(per) / len(per)))
    return out


def verdict(ok):
    return "PASS" if ok else "MISS"


def first_minutes(paid, bought, end):
    """The lines of the first-minute goals."""
    lines = []
    first = paid[0][0] if paid else None
    lines.append(f"  goal first payment collected by {FIRST_PAY_BY:.0f} s: "
                 + (f"{first:.1f} s {verdict(first <= FIRST_PAY_BY)}" if first is not None else "none MISS"))
    for by, need in PAID_BY:
        got = sum(n for t, n in paid if t <= by)
        lines.append(f"  goal payments collected by {by:.0f} s at least {need}: {got} {verdict(got >= need)}")
    if end >= QUIET_TO:
        longest, at = quiet(paid, bought, end)
        lines.append(f"  goal no stretch of {QUIET_GAP:.0f} s without a payment or a purchase, "
                     f"{QUIET_FROM:.0f} s to {QUIET_TO:.0f} s: longest {longest:.1f} s from {at:.0f} s "
                     f"{verdict(longest < QUIET_GAP)}")
    return lines


def summary(run, rows, bought, paid):
    if not rows:
        return [f"{run}: no progress lines (is the bot in this build? see the run's log)"]
    last = rows[-1]
    end = last[0] * 60.0
    lines = [f"{run}: {last[0]} min, money {last[1]}, treated {last[2]} ({last[2] / max(last[0], 1):.1f}/min), "
             f"beds {last[3]}, purchases {last[5]}"]
    lines.append("  bought: " + (", ".join(f"{n} {t:.0f}s" for t, n in bought) or "nothing"))
    first = bought[0][0] if bought else None
    early, late = gaps(bought, end)
    busy = [r for r in rows if BUSY_FROM < r[0] <= BUSY_TO]
    share = sum(r[4] / r[3] for r in busy if r[3]) / len(busy) if busy else None
    rates = bed_rates(rows)
    rising = all(b[1] > a[1] for a, b in zip(rates, rates[1:]))
    lines += first_minutes(paid, bought, end)
    lines.append(f"  goal first purchase by {FIRST_BY:.0f} s: "
                 + (f"{first:.0f} s {verdict(first <= FIRST_BY)}" if first is not None else "none MISS"))
    lines.append(f"  goal gaps to minute 5 at most {EARLY_GAP:.0f} s: longest {early:.0f} s {verdict(early <= EARLY_GAP)}")
    lines.append(f"  goal gaps to minute 30 at most {LATE_GAP:.0f} s: longest {late:.0f} s {verdict(late <= LATE_GAP)}")
    if share is not None:
        lines.append(f"  goal beds occupied over minutes {BUSY_FROM}-{BUSY_TO} at least {BUSY_SHARE:.0%}: "
                     f"{share:.0%} {verdict(share >= BUSY_SHARE)}")
    lines.append("  goal each bed raises treated/min: "
                 + ", ".join(f"{b} beds {r:.1f}" for b, r in rates) + f" {verdict(rising)}")
    if last[0] != len(rows):
        lines.append(f"  {last[0] - len(rows)} minute lines missing")
    return lines


def hospital_lines(rows, bought, paid, played):
    """The goals of each hospital of a run that moved on, its times counted from its own start."""
    lines = []
    run_end = rows[-1][0] * 60.0
    for n, begin, took in played:
        end = begin + took if took is not None else run_end
        length = end - begin
        own = [(t - begin, what) for t, what in bought if begin < t <= end]
        pay = [(t - begin, k) for t, k in paid if begin < t <= end]
        inside = [r for r in rows if begin < r[0] * 60.0 <= end]
        lo, hi = FINISH_IN.get(n, (0.0, float("inf")))
        if took is not None:
            lines.append(f"  hospital {n}: from minute {begin / 60:.1f}, took {took / 60:.1f} min; goal {lo:.0f} to {hi:.0f} min "
                         f"{verdict(lo <= took / 60 <= hi)}")
        else:
            lines.append(f"  hospital {n}: from minute {begin / 60:.1f}, played {length / 60:.1f} min, not finished")
        first = own[0][0] if own else None
        early, late = gaps(own, length, late_until=length)
        last_third = [r for r in inside if r[0] * 60.0 > begin + length * 2.0 / 3.0]
        share = sum(r[4] / r[3] for r in last_third if r[3]) / len(last_third) if last_third else None
        if n == 1:
            lines += ["  " + l for l in first_minutes(pay, own, length)]
        lines.append(f"    goal first purchase by {FIRST_BY:.0f} s: "
                     + (f"{first:.0f} s {verdict(first <= FIRST_BY)}" if first is not None else "none MISS"))
        lines.append(f"    goal gaps to its minute 5 at most {EARLY_GAP:.0f} s: longest {early:.0f} s {verdict(early <= EARLY_GAP)}")
        lines.append(f"    goal gaps after its minute 5 at most {LATE_GAP:.0f} s: longest {late:.0f} s {verdict(late <= LATE_GAP)}")
        if share is not None:
            lines.append(f"    goal beds occupied over its last third at least {BUSY_SHARE:.0%}: {share:.0%} "
                         f"{verdict(share >= BUSY_SHARE)}")
    return lines


def main():
    log_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    found = []
    for p in glob.glob(os.path.join(log_dir, "*seed-*.log")):
        m = RUN.match(os.path.basename(p))
        if m:
            found.append((m.group(1).startswith("human"), int(m.group(2)), m.group(1), p))
    if not found:
        print(f"balance: no seed-<S>.log or human-seed-<S>.log files in {log_dir}", file=sys.stderr)
        return 2
    found.sort()
    parsed = [(run, parse(p), purchases(os.path.join(log_dir, run + ".game.log")),
               payments(os.path.join(log_dir, run + ".game.log"))) for _, _, run, p in found]
    played = {run: hospitals(os.path.join(log_dir, run + ".game.log")) for _, _, run, _ in found}
    # Plots of an earlier report must not pass for this one's.
    for name in ["balance.png", "money.png", "treated.png", "beds.png", "purchases.png", "occupancy.png"]:
        if os.path.exists(os.path.join(out_dir, name)):
            os.remove(os.path.join(out_dir, name))
    for old in glob.glob(os.path.join(out_dir, "*seed-*.dat")):
        os.remove(old)

    with open(os.path.join(out_dir, "balance.csv"), "w") as csv:
        csv.write("run,minute,money,treated,beds,full,purchases\n")
        for run, rows, _, _ in parsed:
            for r in rows:
                csv.write(f"{run},{','.join(str(v) for v in r)}\n")
    plotted = []
    for run, rows, _, _ in parsed:
        if not rows:
            continue
        with open(os.path.join(out_dir, f"{run}.dat"), "w") as dat:
            dat.write("# minute money treated treated_in_minute beds purchases occupancy_percent\n")
            before = (0, 0)  # (minute, treated) of the line before; a missing minute spreads over the gap
            for minute, money, treated, beds, full, bought in rows:
                per_minute = (treated - before[1]) / max(minute - before[0], 1)
                occupancy = 100.0 * full / beds if beds else 0.0
                dat.write(f"{minute} {money} {treated} {per_minute:g} {beds} {bought} {occupancy:.1f}\n")
                before = (minute, treated)
        plotted.append(run)

    lines = []
    for run, rows, bought, paid in parsed:
        if rows and played[run]:
            lines += summary(run, rows, bought, paid)[:2] + hospital_lines(rows, bought, paid, played[run])
        else:
            lines += summary(run, rows, bought, paid)
    with open(os.path.join(out_dir, "summary.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))
    if not plotted:
        return 1
    subprocess.run(["gnuplot", "-e", f"dir='{out_dir}'; runs='{' '.join(plotted)}'", SCRIPT], check=True)
    print(f"report: {out_dir}/balance.csv, {out_dir}/balance.png "
          f"(and money.png, treated.png, beds.png, purchases.png, occupancy.png)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
