#!/usr/bin/env bash
# A game long enough to pass the first pop-ups, with test adverts that answer at random: the bot
# must finish every level, and on the way visit the settings, restart and watch, close and tap
# unready adverts, each checked by the bot itself. Usage: autoplay_long_test.sh path/to/decant LEVELS
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" --headless --autoplay "$2" --ads random --seed 3 --data-dir "$work" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out"
[ "$rc" -eq 0 ] || { echo "autoplay exited $rc"; tail -5 "$work/err"; exit 1; }
grep -qx "$2 passed, 0 failed" "$work/out" || exit 1
# The bot's figures, information lines of the log file.
grep "autoplay: \(watched\|restarted\|entered\)" "$work/decant.log"
figure() { grep -o "$1" "$work/decant.log" | grep -o '[0-9]*' | head -1; }
for what in "watched [0-9]* rewarded" "closed [0-9]* early" "tapped [0-9]* not ready" \
    "restarted [0-9]* levels" "visited the settings [0-9]* times" "the key help [0-9]*"; do
    [ "$(figure "$what")" -ge 1 ] || { echo "never: $what"; exit 1; }
done
