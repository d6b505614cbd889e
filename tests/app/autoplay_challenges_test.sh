#!/usr/bin/env bash
# The bot plays far enough into a new install to meet both challenges: the calendar's first
# sign-in challenge (from level 5) and the first normal challenge, offered on level 10.
# Usage: autoplay_challenges_test.sh path/to/decant LEVELS
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" --headless --autoplay "$2" --ads random --seed 5 --data-dir "$work" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out"
[ "$rc" -eq 0 ] || { echo "autoplay exited $rc"; tail -5 "$work/err"; exit 1; }
grep -qx "$2 passed, 0 failed" "$work/out" || exit 1
# Information lines go to the log file; the terminal shows warnings and errors only.
line=$(grep -o "autoplay: entered [0-9]* sign-in and [0-9]* normal challenges" "$work/decant.log")
echo "$line"
read -r signin normal < <(echo "$line" | sed -E 's/.*entered ([0-9]+) sign-in and ([0-9]+) normal.*/\1 \2/')
[ "${signin:-0}" -ge 1 ] && [ "${normal:-0}" -ge 1 ] || { echo "a challenge was never entered"; exit 1; }
