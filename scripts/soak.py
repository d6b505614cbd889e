#!/usr/bin/env python3
"""Long autoplay runs: for each seed the bot plays LEVELS levels headless; each run's peak memory
is printed beside the peak of a 100-level run of the same seed, so a leak shows as growth.

Usage: soak.py DECANT [--levels N] [--seeds A,B,C] [--ads MODE] [--jobs N]. The test adverts answer at random
by default, so the bot meets ready and unready adverts alike. Exits 1 when a run fails or a seed's
peak grew by more than --growth-mib (noise: the allocator, the text cache, the longest board)."""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time


def run(decant, levels, seed, ads):
    """(exit code, the summary line, peak resident memory in MiB, seconds) of one autoplay run."""
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile("w+") as out, \
            tempfile.TemporaryFile("w+") as err:
        proc = subprocess.Popen(
            [decant, "--headless", "--autoplay", str(levels), "--seed", str(seed), "--ads", ads,
             "--data-dir", data], stdout=out, stderr=err)
        # wait4 gives this child's own peak, not the largest of every child so far.
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        lines = [line for line in out.read().splitlines() if "passed" in line]
        if proc.returncode != 0:
            sys.stderr.write("".join(err.readlines()[-5:]))
    summary = lines[-1] if lines else "(no summary)"
    return proc.returncode, summary, usage.ru_maxrss / 1024, time.monotonic() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("decant")
    parser.add_argument("--levels", type=int, default=2000)
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--ads", default="random", choices=["always", "never", "random"])
    parser.add_argument("--growth-mib", type=float, default=16)
    parser.add_argument("--jobs", type=int, default=3, help="seeds played at the same time")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]

    def soak(seed):
        """The lines of one seed's two runs, and whether the seed failed."""
        code100, summary100, peak100, seconds100 = run(args.decant, 100, seed, args.ads)
        code, summary, peak, seconds = run(args.decant, args.levels, seed, args.ads)
        lines = [f"seed {seed}, 100 levels: {summary100} in {seconds100:.0f} s; "
                 f"peak memory {peak100:.1f} MiB",
                 f"seed {seed}, {args.levels} levels: {summary} in {seconds:.0f} s; "
                 f"peak memory {peak:.1f} MiB at the end, {peak100:.1f} MiB after 100 levels"]
        grew = peak - peak100 > args.growth_mib
        if grew:
            lines.append(f"seed {seed}: the peak grew by {peak - peak100:.1f} MiB")
        return lines, bool(code100 or code or grew)

    failed = False
    # The seeds side by side, one process each; the lines in the order of the seeds.
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for lines, seed_failed in pool.map(soak, seeds):
            print("\n".join(lines), flush=True)
            failed = failed or seed_failed
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
