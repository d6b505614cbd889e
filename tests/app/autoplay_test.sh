#!/usr/bin/env bash
# The bot plays the first levels of a new install through the real taps; any broken board rule
# or level it cannot finish fails the run. Usage: autoplay_test.sh path/to/decant LEVELS
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" --headless --autoplay "$2" --seed 1 --data-dir "$work" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out"
[ "$rc" -eq 0 ] || { echo "autoplay exited $rc"; tail -5 "$work/err"; exit 1; }
grep -qx "$2 passed, 0 failed" "$work/out"
