#!/usr/bin/env python3
"""Every figure of the performance table in one table: the in-process rows from decant_bench
(Google Benchmark, JSON), the process-level rows by running the game itself.

  python3 scripts/bench.py [--build build] [--runs 5] [--quick] [--autoplay 100]

DECANT_BENCH_QUICK=1 (or --quick) runs fewer repetitions and a 20-level autoplay (100 otherwise,
about half a minute). A window row
runs the game under its own Xvfb (started with -displayfd); without Xvfb those rows read "n/a".

Rows with a floor are measured against a bare SDL program built with the bench (bench/floor, and
the floor benchmarks of decant_bench) in the same run, the same way, and print the ratio.
"""

import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

MB = 1024 * 1024
# GNU time (Debian "time") for peak memory; see peak_rss.
GNU_TIME = "/usr/bin/time" if os.access("/usr/bin/time", os.X_OK) else None
# Redraws a second of a still window's ambient motion (engine/ambient.h, kWindowRate).
AMBIENT_RATE = 12


def median(values):
    return statistics.median(values) if values else None


class Xvfb:
    """A private X display: Xvfb picks a free number and writes it to the pipe we give it."""

    def __init__(self):
        self.proc = None
        self.display = None

    def __enter__(self):
        if not shutil.which("Xvfb"):
            return self
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if number.strip():
            self.display = ":" + number.strip().decode()
        return self

    def __exit__(self, *exc):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


def peak_rss(argv, env=None, timeout=None):
    """Runs a process to its end: (exit code, peak resident bytes, wall seconds, stdout).

    The peak comes from GNU time, which forks the program from its own small process: Linux
    keeps a process's peak across exec, so the wait4 figure of a child forked from this script
    starts at the script's own (about 16 MB), above a bare program's whole peak."""
    with tempfile.TemporaryFile() as out, tempfile.NamedTemporaryFile("r") as peak_file:
        measured = [GNU_TIME, "-f", "%M", "-o", peak_file.name, *argv] if GNU_TIME else argv
        started = time.monotonic()
        proc = subprocess.Popen(measured, env=env, stdout=out, stderr=subprocess.DEVNULL)
        timer = threading.Timer(timeout, proc.kill) if timeout else None
        if timer:
            timer.start()
        _, status, usage = os.wait4(proc.pid, 0)
        seconds = time.monotonic() - started
        if timer:
            timer.cancel()
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        text = out.read().decode(errors="replace")
        peak = usage.ru_maxrss * 1024
        if GNU_TIME:
            # Its last line; a line above it says why when the program died of a signal.
            lines = peak_file.read().split()
            peak = int(lines[-1]) * 1024 if lines and lines[-1].isdigit() else 0
    return proc.returncode, peak, seconds, text


def cpu_seconds(pid):
    """CPU time of every thread of `pid`: the scheduler's nanoseconds where it keeps them, since a
    still window's 0.5 % over ten seconds is only five of the 10 ms ticks of /proc/PID/stat. A
    thread that ends between two readings drops out: right for a still window, whose threads
    stay."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Bench:
    def __init__(self, args):
        self.args = args
        self.build = os.path.abspath(args.build)
        self.game = os.path.join(self.build, "decant")
        self.bench = os.path.join(self.build, "bench", "decant_bench")
        self.floor = os.path.join(self.build, "bench", "decant_floor")
        self.rows = []
        self.notes = []  # files explaining rows that miss their goal

    def game_argv(self, data, *extra):
        return [self.game, "--data-dir", data, *extra]

    def row(self, figure, goal, now, floor=None, ratio=None):
        """`floor`: the bare program's figure as text; `ratio`: now over floor, when both are."""
        shown = "—" if floor is None else floor
        times = "—" if ratio is None else f"{ratio:.2f}×"
        self.rows.append((figure, shown, now, times, goal))
        print(f"  {figure}: {now} (floor {shown}, {times})", file=sys.stderr, flush=True)

    # ----- process-level rows -----

    def memory_rows(self):
        peaks, floors = [], []
        for _ in range(self.args.runs):
            # Turn about, so a busy spell of the machine falls on both.
            code, peak, _, _ = peak_rss([self.floor, "--frames", "300"], timeout=120)
            if code == 0:
                floors.append(peak)
            with tempfile.TemporaryDirectory() as data:
                code, peak, _, _ = peak_rss(self.game_argv(data, "--headless", "--frames", "300"),
                                            timeout=120)
                if code == 0:
                    peaks.append(peak)
        floor = median(floors)
        self.row("Peak resident memory, start page 300 frames headless", "≤ 2×", fmt_mb(peaks),
                 fmt_mb(floors), ratio(median(peaks), floor))
        self.note_if_missed(ratio(median(peaks), floor), 2)

        n = self.args.autoplay
        with tempfile.TemporaryDirectory() as data:
            code, peak, seconds, out = peak_rss(
                self.game_argv(data, "--headless", "--seed", "1", "--autoplay", str(n)), timeout=600)
        result = out.strip().splitlines()[-1] if out.strip() else f"exit {code}"
        self.row(f"Peak resident memory, `--autoplay {n}`", "≤ 2.5×",
                 f"{peak / MB:.1f} MB ({result}; {seconds:.0f} s)" if code == 0 else
                 f"failed: exit {code}, {result}",
                 fmt_mb(floors), ratio(peak, floor) if code == 0 else None)
        self.note_if_missed(ratio(peak, floor) if code == 0 else None, 2.5)

    # The still pages: what the game is told to do, and how many levels a bot plays first (on the
    # same data folder, headless) to reach the page; after five the record stands at level 5
    # (index 4, checked with --dump-state).
    STILL_PAGES = (("start page", "wait 3600\n", 0),
                   ("main page, level 1 with the guide", "click Start/startBtn\nwait 3600\n", 0),
                   ("main page, level 5", "click Start/startBtn\nwait 3600\n", 5))

    def window_rows(self, xvfb):
        goal = "≤ 1.3×"
        if not xvfb.display:
            for page, _, _ in self.STILL_PAGES:
                self.row(f"CPU of a still window ({page}), software renderer", goal,
                         "n/a (no Xvfb)")
            self.row("Presents per second, still window", "as few as change", "n/a (no Xvfb)")
            return
        # The game's own setting, and SDL's for a build without it; the floor gets the same.
        env = dict(os.environ, DISPLAY=xvfb.display, DECANT_RENDERER="software",
                   SDL_RENDER_DRIVER="software")
        env.pop("WAYLAND_DISPLAY", None)
        runs = max(1, self.args.runs // 2)
        floors = []
        for _ in range(runs):
            share, _ = self.still_share([self.floor, "--window", "--frames", "0", "--rate",
                                         str(AMBIENT_RATE)], env)
            if share is not None:
                floors.append(share)
        floor = median(floors)
        floor_text = (f"{floor:.2f} % ({AMBIENT_RATE} redraws a second)" if floors else
                      "n/a (the bare program did not stay up)")
        for page, script, levels in self.STILL_PAGES:
            shares, presents = [], []
            for _ in range(runs):
                with tempfile.TemporaryDirectory() as data:
                    if levels and not self.play_levels(data, levels):
                        continue
                    # A script that ends would end the run: it waits for longer than we measure.
                    path = os.path.join(data, "play.txt")
                    with open(path, "w") as f:
                        f.write(script)
                    share, out = self.still_share(
                        self.game_argv(data, "--play", path, "--stats"), env)
                    if share is not None:
                        shares.append(share)
                    # The game's own count over its last seconds (--stats), which the window
                    # measured above covers.
                    recent = re.search(r"([0-9.]+) in the last", out or "")
                    if recent:
                        presents.append(float(recent.group(1)))
            now = f"{median(shares):.2f} %" if shares else "n/a (the game did not stay up)"
            self.row(f"CPU of a still window ({page}), software renderer", goal, now,
                     floor_text, ratio(median(shares), floor))
            self.row(f"Presents per second, still window ({page})", "as few as change",
                     f"{median(presents):.1f}" if presents else "n/a (no --stats line)")

    def play_levels(self, data, levels):
        """A bot plays `levels` levels on `data`, so the next run starts after them."""
        code, _, _, _ = peak_rss(
            self.game_argv(data, "--headless", "--seed", "1", "--autoplay", str(levels)),
            timeout=300)
        return code == 0

    def still_share(self, argv, env):
        """Runs `argv` in the window, past its start: (% of one core it used while still, its
        stdout), or (None, stdout) when it did not stay up."""
        proc = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        share = None
        try:
            time.sleep(self.args.settle)  # past the start and its opening animations
            if proc.poll() is None:
                before, t0 = cpu_seconds(proc.pid), time.monotonic()
                time.sleep(self.args.window_seconds)
                after, t1 = cpu_seconds(proc.pid), time.monotonic()
                share = 100 * (after - before) / (t1 - t0)
        finally:
            proc.send_signal(signal.SIGTERM)
            try:
                out, _ = proc.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                out, _ = proc.communicate()
        return share, out

    # ----- decant_bench rows -----

    def run_bench(self, pattern, env=None, repetitions=None):
        argv = [self.bench, f"--benchmark_filter={pattern}", "--benchmark_format=json"]
        if repetitions:
            argv.append(f"--benchmark_repetitions={repetitions}")
        # The benchmarks read the build's assets (some would look beside their sources).
        env = dict(env or os.environ)
        env.setdefault("DECANT_ASSETS_DIR", os.path.join(self.build, "assets"))
        proc = subprocess.run(argv, env=env, capture_output=True, text=True)
        try:
            return json.loads(proc.stdout).get("benchmarks", [])
        except json.JSONDecodeError:
            if "Failed to match" not in proc.stderr:  # an optional benchmark this build lacks
                print(proc.stderr, file=sys.stderr)
            return []

    def bench_rows(self, xvfb):
        reps = 3 if self.args.quick else 5

        board = self.run_bench("^BM_BoardFrame(DrawOnly|UpdateOnly)?(/|$)", repetitions=reps)
        frame = pick(board, "BM_BoardFrame", "real_time")
        draw = pick(board, "BM_BoardFrameDrawOnly", "real_time")
        update = pick(board, "BM_BoardFrameUpdateOnly", "real_time")
        big = self.run_bench("^BM_BoardFrame(Tall|1440x3200)", repetitions=reps)
        floors = self.run_bench("^BM_FloorEveryPixel/", repetitions=reps)
        phone = pick(floors, "BM_FloorEveryPixel/1080/1920", "real_time")
        tall_floor = pick(floors, "BM_FloorEveryPixel/1440/3200", "real_time")
        now = (f"{frame:.2f} ms (update alone {update:.3f} ms, draw alone {draw:.2f} ms)"
               if frame and update and draw else "n/a")
        self.row("14 bottles, four pours, 1080x1920, software renderer, update at normal speed "
                 "+ draw, mean over whole pours (`BM_BoardFrame`)", "≤ 2×", now,
                 fmt_ms(phone, "every pixel written once"), ratio(frame, phone))
        tall = pick(big, None, "real_time")
        self.row("The same at 1440x3200 (`BM_BoardFrameTall`)", "≤ 1.6×",
                 fmt_ms(tall), fmt_ms(tall_floor, "every pixel written once"),
                 ratio(tall, tall_floor))

        alloc = self.run_bench("^BM_FrameAllocations(/|$)")
        c = alloc[0] if alloc and "error_message" not in alloc[0] else None
        if c:
            def both(prefix):
                return (f"operator new: median {c[prefix + '_median']:.0f}, "
                        f"max {c[prefix + '_max']:.0f}; malloc (every library): median "
                        f"{c[prefix + '_malloc_median']:.0f}, max {c[prefix + '_malloc_max']:.0f}")
            self.row("Heap allocations in a still frame of the main page", "0",
                     both("main_still"))
            self.row("Heap allocations in a steady pour frame (after the first)", "0",
                     f"{both('pour_steady')} over {c['pour_frames']:.0f} frames; the first: "
                     f"{both('pour_first')}")
            self.row("Heap allocations in a frame of the start page", "0", both("start"))
            self.row("Presents per second, still start page (headless frames at 60 a second)",
                     "as few as change", f"{c['start_presents_ps']:.0f}")
            self.row("Presents per second, still main page (headless frames at 60 a second)",
                     "as few as change", f"{c['main_presents_ps']:.0f}")
        else:
            reason = alloc[0].get("error_message", "") if alloc else "no result"
            self.row("Heap allocations per frame", "0", f"n/a ({reason})")

        self.startup_rows()
        if xvfb.display:
            env = dict(os.environ, DISPLAY=xvfb.display)
            env.pop("WAYLAND_DISPLAY", None)
            window = self.run_bench("^BM_StartupToStartPage/window", env=env)
            parts = []
            for b in window:
                if b.get("aggregate_name") == "median":
                    name = base_name(b).split("/", 1)[1]
                    parts.append(f"{name} {b['real_time'] / 1000:.3f} s")
            self.row("Start page's first frame with a window (Xvfb; the game's pick, then "
                     "each SDL_RENDER_DRIVER)", "< 0.4 s", "; ".join(parts) if parts else "n/a")
            starts = self.run_bench("^BM_WindowRendererStart/", env=env)
            parts = []
            for b in starts:
                if b.get("aggregate_name") == "median":
                    name = base_name(b).split("/", 1)[1]
                    parts.append(f"{name} {b['real_time']:.0f} ms (renderer "
                                 f"{b.get('renderer_ms', 0):.0f} ms)")
            self.row("A window's start by renderer: SDL, window, renderer, first present "
                     "(`BM_WindowRendererStart`)", "the fastest where no GPU is",
                     "; ".join(parts) if parts else "n/a")
        else:
            self.row("Start page's first frame with a window (Xvfb)", "< 0.4 s", "n/a (no Xvfb)")

        solver = self.run_bench("^BM_SolveAllLevels(/|$)")
        s = solver[0] if solver else {}
        p99 = s.get("p99_ms")
        now = (f"{p99:.2f} ms (p50 {s.get('p50_ms', 0):.3f} ms, slowest "
               f"{s.get('slowest_ms', 0):.2f} ms; CPU p99 {s.get('p99_cpu_ms', 0):.2f} ms)"
               if p99 is not None else
               (f"n/a (no p99 counter; slowest {s['slowest_ms']:.1f} ms)" if "slowest_ms" in s
                else "n/a"))
        self.row("Solver, p99 per level over the committed database", "< 3 ms", now)

        check = self.run_bench("^BM_DeadEndCheck(/|$)")
        c = check[0] if check else {}
        now = (f"{c['p99_ms']:.2f} ms (p50 {c.get('p50_ms', 0):.3f} ms, slowest "
               f"{c.get('slowest_ms', 0):.1f} ms; states p50 {c.get('p50_states', 0):.0f}, p99 "
               f"{c.get('p99_states', 0):.0f}, most {c.get('max_states', 0):.0f}; sliced: at most "
               f"{c.get('max_frames', 0):.0f} frames, slice p95 {c.get('p95_slice_ms', 0):.2f} ms)"
               if "p99_ms" in c else "n/a")
        self.row("Dead-end check, p99 per board along every level's solution "
                 "(`BM_DeadEndCheck`)", "< 5 ms", now)

    def startup_rows(self):
        """The headless start against the bare program's, with where the game's time goes: the
        loading scene's line (process, SDL, fonts), the game scene's (the database, the sounds,
        the pages) and the start page's first frames after it."""
        headless = self.run_bench("^BM_StartupToStartPage/headless/")
        ms = pick(headless, "BM_StartupToStartPage/headless", "real_time", "median")
        loading = pick(headless, "BM_StartupToStartPage/headless", "loading_ms", "median")
        scene = pick(headless, "BM_StartupToStartPage/headless", "game_scene_ms", "median")
        bare = self.run_bench("^BM_BareSdlStart/")
        bare_ms = pick(bare, "BM_BareSdlStart", "real_time", "median")
        now = fmt_ms(ms)
        if ms and loading and scene:
            now += (f" (loading scene at {loading:.1f} ms, game scene built at {scene:.1f} ms, "
                    f"first frames {ms - scene:.1f} ms)")
        self.row("Start page's first drawing, headless (spawn to the first frame's line)", "≤ 3×",
                 now, fmt_ms(bare_ms, "bare SDL start"), ratio(ms, bare_ms))
        self.note_if_missed(ratio(ms, bare_ms), 3)

    MEMORY_AND_START_NOTES = "bench/floor/memory_and_start.md"

    def note_if_missed(self, times, goal):
        """Points the table at the profile of what stands in the way of a missed ratio."""
        if times is not None and times > goal and self.MEMORY_AND_START_NOTES not in self.notes:
            self.notes.append(self.MEMORY_AND_START_NOTES)

    def print_table(self):
        print("| Figure | Floor | Now | Ratio | Goal |")
        print("|---|---|---|---|---|")
        for figure, floor, now, times, goal in self.rows:
            print(f"| {figure} | {floor} | {now} | {times} | {goal} |")
        load = open("/proc/loadavg").read().split()[:3]
        print(f"\n{os.cpu_count()} cores, load average {' '.join(load)}; medians of repeated runs.")
        for note in self.notes:
            print(f"What stands in the way of a missed goal, with its profile: {note}")


def pick(benchmarks, name, field, aggregate="median"):
    """The aggregate (or the only run) of the named benchmark; any name when `name` is None."""
    runs = [b for b in benchmarks if name is None or base_name(b) == name]
    runs = [b for b in runs if "error_message" not in b]
    if not runs:
        return None
    agg = [b for b in runs if b.get("aggregate_name") == aggregate]
    if agg:
        return agg[0][field]
    plain = [b[field] for b in runs if b.get("run_type") != "aggregate"]
    return median(plain)


def base_name(benchmark):
    """The benchmark's name without what Google Benchmark appends for its run options."""
    name = benchmark.get("run_name", benchmark["name"])
    return re.sub(r"/(repeats|iterations|threads):\d+|/manual_time|/real_time", "", name)


def ratio(now, floor):
    return now / floor if now and floor else None


def fmt_ms(ms, what=None):
    if not ms:
        return "n/a"
    return f"{ms:.2f} ms ({what})" if what else f"{ms:.2f} ms"


def fmt_mb(peaks):
    if not peaks:
        return "n/a (the runs failed)"
    return f"{median(peaks) / MB:.1f} MB (min {min(peaks) / MB:.1f}, max {max(peaks) / MB:.1f})"


def main():
    quick = os.environ.get("DECANT_BENCH_QUICK", "") not in ("", "0")
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--quick", action="store_true", default=quick)
    parser.add_argument("--runs", type=int)
    parser.add_argument("--autoplay", type=int)
    parser.add_argument("--settle", type=float, default=4.0, help="seconds before a still window is measured")
    parser.add_argument("--window-seconds", type=float, default=10.0)
    parser.add_argument("--rows", default="memory,window,bench",
                        help="which groups of rows to measure (memory, window, bench; start: the "
                             "headless start row alone, which bench includes)")
    args = parser.parse_args()
    if args.runs is None:
        args.runs = 3 if args.quick else 5
    if args.autoplay is None:
        args.autoplay = 20 if args.quick else 100

    bench = Bench(args)
    for path in (bench.game, bench.bench, bench.floor):
        if not os.access(path, os.X_OK):
            sys.exit(f"bench: {path} is missing; build first (make build)")
    groups = set(args.rows.split(","))
    with Xvfb() as xvfb:
        if "memory" in groups:
            bench.memory_rows()
        if "window" in groups:
            bench.window_rows(xvfb)
        if "bench" in groups:
            bench.bench_rows(xvfb)
        elif "start" in groups:
            bench.startup_rows()
    bench.print_table()


if __name__ == "__main__":
    main()
