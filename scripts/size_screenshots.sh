#!/bin/bash
# Screenshots of the start page, the main page mid-level, the settings, the settle page and a
# pop-up (the test rewarded advert) at 540x960, 540x1170 and 1280x800, and after a live resize of a
# 540x960 window to 800x600 (under a private Xvfb, with xdotool), into docs/screenshots/sizes/.
# Usage: scripts/size_screenshots.sh [build/decant]
set -euo pipefail
game=${1:-build/decant}
out=docs/screenshots/sizes
work=$(mktemp -d)
mkdir -p "$out"

printf 'wait 1\n' >"$work/start.txt"
printf 'click Start/startBtn\nwait 1.5\ntap 0\ntap 1\nwait 2\ntap 2\nwait 0.6\n' >"$work/main.txt"
printf 'click Start/startBtn\nwait 1.5\nclick Main/btnSetting\nwait 1\n' >"$work/settings.txt"
printf 'click Start/startBtn\nwait 1.5\ntap 0\ntap 1\nwait 2\ntap 2\ntap 0\nwait 6\n' >"$work/settle.txt"
{ cat "$work/settle.txt"; printf 'click Settle/content/panel/accelerateBtn\nwait 1\n'; } >"$work/popup.txt"
# Seconds into the windowed run at which the window is resized: once the scene is up.
declare -A resizeAt=([start]=2 [main]=5 [settings]=4 [settle]=10 [popup]=11)

for scene in start main settings settle popup; do
    for size in 540x960 540x1170 1280x800; do
        "$game" --headless --data-dir "$(mktemp -d -p "$work")" --size "$size" --ads always \
            --play "$work/$scene.txt" --screenshot "$out/${scene}_$size.png" >/dev/null 2>&1
    done
done

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "no Xvfb or xdotool: skipping the live-resize shots" >&2
    exit 0
fi
display_file="$work/display"
Xvfb -displayfd 1 -screen 0 1600x1200x24 >"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
for scene in start main settings settle popup; do
    { cat "$work/$scene.txt"; printf 'wait 3\n'; } >"$work/resize_$scene.txt"
    SDL_AUDIODRIVER=dummy "$game" --data-dir "$(mktemp -d -p "$work")" --size 540x960 --ads always \
        --play "$work/resize_$scene.txt" \
        --screenshot "$out/${scene}_resized_540x960_to_800x600.png" >/dev/null 2>&1 &
    run=$!
    sleep "${resizeAt[$scene]}"
    xdotool windowsize "$(xdotool search --sync --pid $run | head -1)" 800 600
    wait $run
done
echo "wrote $out"
