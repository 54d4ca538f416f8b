#!/usr/bin/env python3
"""Turns Google Benchmark's JSON files into one table: each figure beside its goal.

Usage: bench_report.py RESULTS_DIR REPORT_FILE BENCH...
BENCH names the benches that were run (RESULTS_DIR/<BENCH>.json, console output in <BENCH>.log).
Prints the table, writes it to REPORT_FILE, exits 1 when a goal is missed or a goal bench gave
no figure.
"""
import datetime
import json
import os
import subprocess
import sys

# (bench file, benchmark name, what, measure, limit, unit). Measure "cpu": CPU time per frame, the
# game's frame thread; "wall": elapsed time, waits for the disk and other threads' work included;
# else a counter's value (in `unit` when one is given). A timed figure shows the other time beside.
GOALS = [
    ("patient", "BM_FullHospitalWithHelper", "Hospital frame: 7 patients, helper hired", "cpu", 15.0, "us"),
    ("patient", "BM_FullHospitalWithHelper", "  heap allocations per steady frame", "allocs_per_quiet_frame", 0.0, ""),
    ("patient", "BM_StressWard/1000", "Stress ward of 200 beds: heap per patient, 1,000 patients", "heap_KB_per_patient", 6.0, "KB"),
    ("patient", "BM_StressWard/5000", "  heap per patient, 5,000 patients", "heap_KB_per_patient", 6.0, "KB"),
    ("patient", "BM_StressWard/1000", "  heap allocations per steady frame, 1,000 patients", "allocs_per_quiet_frame", 0.0, ""),
    ("patient", "BM_StressWard/2000", "  heap allocations per steady frame, 2,000 patients", "allocs_per_quiet_frame", 0.0, ""),
    ("patient", "BM_StressWard/5000", "  heap allocations per steady frame, 5,000 patients", "allocs_per_quiet_frame", 0.0, ""),
    ("autoplay", "BM_AutoplayOneHour/disk", "Headless autoplay hour, data folder on disk, bot left out", "wall", 3.0, "s"),
    ("autoplay", "BM_AutoplayOneHour/memory", "Headless autoplay hour, data folder in memory, bot left out", "wall", 3.0, "s"),
    ("autoplay", "BM_AutoplayOneHour/disk", "  largest frame of that hour on disk, wall", "max_frame_ms", 1000.0 / 60, "ms"),
    ("autoplay", "BM_IdleHospitalHour", "Idle hour, everything bought, nobody playing (3,000x real time)", "cpu", 1.2, "s"),
    ("away", "BM_AwayHours/8/250", "8 hours away, everything bought, fast mode (14,000x real time)", "cpu", 2.0, "s"),
    ("startup", "BM_StartUpNewPlayer", "Start-up to first frame, new player", "wall", 150.0, "ms"),
    ("startup", "BM_StartUpReturningPlayer", "Start-up, returning player (12 beds rebuilt)", "wall", 150.0, "ms"),
    ("present", "BM_RealHospitalFrame/1280/720/0", "Real hospital frame / same triangles drawn plainly at its scene size, 1280x720 (wall)", "vsBaseline", 1.3, ""),
    ("present", "BM_RealHospitalFrame/390/844/0", "  the same at 390x844", "vsBaseline", 1.3, ""),
    ("startup", "BM_StartUpLargestHospitalNew", "Start-up of the largest hospital, new", "wall", 50.0, "ms"),
    ("startup", "BM_StartUpLargestHospitalBought", "  the same bought whole (22 beds, two wings rebuilt)", "wall", 50.0, "ms"),
    ("present", "BM_LargestHospitalFrame/1280/720/0", "Largest hospital bought whole / drawn plainly, 1280x720 (wall)", "vsBaseline", 1.3, ""),
    ("present", "BM_LargestHospitalFrame/390/844/0", "  the same at 390x844", "vsBaseline", 1.3, ""),
]
# Figures shown without a goal, under these labels.
LABELS = {
    "BM_StartUpWindowed": "Start-up windowed (window, GL, presenter, first drawn frame)",
    "BM_HospitalWithSevenPatients": "Hospital frame: 7 patients, new player, no helper",
}
# (bench file, benchmark, benchmark under it, what, largest ratio of their wall times).
RATIOS = [
    ("autoplay", "BM_AutoplayOneHour/disk", "BM_AutoplayOneHour/memory", "  that hour on disk / in memory, wall", 1.2),
    ("physics", "BM_PhysicsStepAllMoved/10000", "BM_PhysicsStepAllMoved/1000",
     "Physics step, every collider moved: 10,000 / 1,000 colliders, wall", 12.0),
]
# (bench file, benchmark, benchmark under it, what, largest ratio of their CPU times).
CPU_RATIOS = [
    ("patient", "BM_StressWard/1000", "BM_RawDetourCrowd/1000", "Stress ward / Detour's bare crowd, 1,000, CPU", 1.5),
    ("patient", "BM_StressWard/2000", "BM_RawDetourCrowd/2000", "Stress ward / Detour's bare crowd, 2,000, CPU", 1.5),
    ("patient", "BM_StressWard/5000", "BM_RawDetourCrowd/5000", "Stress ward / Detour's bare crowd, 5,000, CPU", 1.5),
]
# (bench file, (large, small), (its reference's large, small), what, largest ratio of the two growths, CPU).
GROWTHS = [
    ("patient", ("BM_StressWard/5000", "BM_StressWard/1000"), ("BM_RawDetourCrowd/5000", "BM_RawDetourCrowd/1000"),
     "Stress ward's growth 1,000 -> 5,000 / Detour's bare crowd's, CPU", 1.2),
]
TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def base_name(run_name):
    """BM_X/iterations:1/real_time -> BM_X (repeats and manual_time too); keeps argument parts such as /1000."""
    parts = [p for p in run_name.split("/")
             if not p.startswith(("iterations:", "repeats:", "real_time", "manual_time", "min_time:"))]
    return "/".join(parts)


def load(results_dir, benches):
    """(bench, benchmark) -> its JSON record; (bench, None) -> why the bench gave no results."""
    runs = {}
    for bench in sorted(benches):
        path = os.path.join(results_dir, bench + ".json")
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            runs[(bench, None)] = {"error_occurred": True, "error_message": f"no results, see {os.path.join(results_dir, bench + '.log')}"}
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            # A repeated bench counts by its fastest repetition: the slower ones measured the
            # machine's neighbours.
            key = (bench, base_name(b.get("run_name", b["name"])))
            kept = runs.get(key)
            if (kept is None or kept.get("error_occurred")
                    or (not b.get("error_occurred") and b.get("real_time", 0) < kept.get("real_time", 0))):
                runs[key] = b
    return runs


def time_in(b, unit, measure="wall"):
    # A bench that times only part of each iteration by hand (UseManualTime) gives the CPU time
    # of that part in its "cpu_s" counter; Google Benchmark's own cpu_time covers all of it.
    if measure == "cpu" and "cpu_s" in b:
        return b["cpu_s"] / TO_SECONDS[unit]
    return b["cpu_time" if measure == "cpu" else "real_time"] * TO_SECONDS[b["time_unit"]] / TO_SECONDS[unit]


def show_time(b, unit=None, measure="wall"):
    unit = unit or b["time_unit"]
    v = time_in(b, unit, measure)
    text = f"{v:.3g} {unit}" if v < 100 else f"{v:.0f} {unit}"
    return text + (" CPU" if measure == "cpu" else " wall")


def show_both(b, unit, measure):
    """The goal's time first, the other beside it."""
    other = "wall" if measure == "cpu" else "cpu"
    return f"{show_time(b, unit, measure)} ({show_time(b, unit, other)})"


def allocation_note(b):
    keys = [k for k in b if k.startswith("allocs_per")]
    return ", ".join(f"{k}={b[k]:.3g}" for k in sorted(keys))


def main():
    results_dir, report_path, benches = sys.argv[1], sys.argv[2], sys.argv[3:]
    runs = load(results_dir, benches)
    rows, missed = [], False
    used = set()
    for bench, name, what, measure, limit, unit in GOALS:
        b = runs.get((bench, name))
        timed = measure in ("cpu", "wall")
        goal = f"< {limit:.3g} {unit}" if timed or unit else f"= {limit:g}"
        if b is None:
            if bench not in benches:
                continue  # that bench was not asked for
            why = runs.get((bench, None), {}).get("error_message", "not in the results")
            rows.append((what, why, goal, "MISS"))
            missed = True
            continue
        used.add((bench, name))
        if b.get("error_occurred"):
            rows.append((what, "error: " + b.get("error_message", "?"), goal, "MISS"))
            missed = True
            continue
        if timed:
            value = time_in(b, unit, measure)
            ok = value < limit
            figure = show_both(b, unit, measure)
        else:
            value = b.get(measure)
            ok = value is not None and value <= limit
            figure = "missing" if value is None else f"{value:.3g}" + (f" {unit}" if unit else "")
            if measure == "allocs_per_quiet_frame" and value is not None and "quiet_share" in b:
                steady = round(b["iterations"] * b["quiet_share"])
                figure += f" ({round(value * steady)} in {steady} steady frames, {b['quiet_share'] * 100:.0f}% of all)"
        missed |= not ok
        rows.append((what, figure, goal, "PASS" if ok else "MISS"))
    for bench, name, under, what, limit in RATIOS:
        if bench not in benches:
            continue
        a, c = runs.get((bench, name)), runs.get((bench, under))
        goal = f"< {limit:g}x"
        if not a or not c or a.get("error_occurred") or c.get("error_occurred") or not time_in(c, "s"):
            rows.append((what, "missing", goal, "MISS"))
            missed = True
            continue
        ratio = time_in(a, "s") / time_in(c, "s")
        ok = ratio < limit
        missed |= not ok
        rows.append((what, f"{ratio:.2f}x ({show_time(a, 's')} / {show_time(c, 's')})", goal, "PASS" if ok else "MISS"))
    def cpu_of(bench, name):
        b = runs.get((bench, name))
        used.add((bench, name))
        return time_in(b, "s", "cpu") if b and not b.get("error_occurred") else 0.0
    for bench, name, under, what, limit in CPU_RATIOS:
        if bench not in benches:
            continue
        a, c = cpu_of(bench, name), cpu_of(bench, under)
        goal = f"< {limit:g}x"
        if not a or not c:
            rows.append((what, "missing", goal, "MISS"))
            missed = True
            continue
        ok = a / c < limit
        missed |= not ok
        rows.append((what, f"{a / c:.2f}x ({a * 1e3:.3g} / {c * 1e3:.3g} ms CPU)", goal, "PASS" if ok else "MISS"))
    for bench, (big, small), (ref_big, ref_small), what, limit in GROWTHS:
        if bench not in benches:
            continue
        t = [cpu_of(bench, n) for n in (big, small, ref_big, ref_small)]
        goal = f"< {limit:g}x"
        if not all(t):
            rows.append((what, "missing", goal, "MISS"))
            missed = True
            continue
        own, ref = t[0] / t[1], t[2] / t[3]
        ok = own / ref < limit
        missed |= not ok
        rows.append((what, f"{own / ref:.2f}x ({own:.2f}x / {ref:.2f}x)", goal, "PASS" if ok else "MISS"))
    for (bench, name), b in runs.items():  # files by name, each in the order it ran
        if (bench, name) in used:
            continue
        label = LABELS.get(name, f"{bench}: {name}") if name else f"{bench}_bench"
        if b.get("error_occurred"):
            rows.append((label, "error: " + b.get("error_message", "?"), "no goal", ""))
            continue
        note = allocation_note(b)
        figure = show_both(b, b["time_unit"], "wall")
        rows.append((label, figure + (f" ({note})" if note else ""), "no goal", ""))

    try:
        rev = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
    except OSError:
        rev = "?"
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    head = ("What", "Figure", "Goal", "Result")
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(4)]
    line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
    text = [f"Ward Round benchmarks, {when}, commit {rev}, {os.cpu_count()} CPUs; figures per frame or run",
            line(head), line(tuple("-" * w for w in widths))]
    text += [line(r) for r in rows]
    text.append("Some goal missed." if missed else "Every goal met.")
    report = "\n".join(text) + "\n"
    sys.stdout.write(report)
    with open(report_path, "w") as f:
        f.write(report)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
