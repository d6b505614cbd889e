#!/bin/bash
# Screenshots of the accessibility options into docs/screenshots/access/: the fullest board with
# colour symbols in colour and in greyscale and a pour with them (from the render tests), and in
# English and Simplified Chinese the settings page with its accessibility row, the accessibility
# sheet, a level with colour symbols, the settings page and a level with large text, and a
# refused pour under reduced motion.
# Usage: scripts/access_screenshots.sh [build]
set -euo pipefail
build=${1:-build}
game="$build/decant"
out=docs/screenshots/access
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

DECANT_SCREENSHOT_DIR=docs/screenshots DECANT_ASSETS_DIR="$build/assets" \
    "$build/tests/test_render" --gtest_filter='ColorSymbolsRender*' >/dev/null

printf 'click Start/startBtn\nwait 1.5\nclick Main/btnSetting\nwait 1\n' >"$work/settings.txt"
{ cat "$work/settings.txt"; printf 'click Info/trans/accessibility/row\nwait 0.5\n'; } >"$work/sheet.txt"
printf 'click Start/startBtn\nwait 1.5\ntap 0\nwait 1\n' >"$work/level.txt"
# Reduced motion: a refused pour outlines the bottle instead of shaking it.
printf 'click Start/startBtn\nwait 1.5\ntap 0\nwait 0.3\ntap 3\nwait 1.2\ntap 1\nwait 0.3\ntap 2\nwait 0.1\n' \
    >"$work/refusal.txt"

shot() {  # name script settings-json language
    local data
    data=$(mktemp -d -p "$work")
    printf '%s\n' "$3" >"$data/settings.json"
    "$game" --headless --data-dir "$data" --size 540x960 --lang "$4" --play "$work/$2.txt" \
        --screenshot "$out/$1_$4.png" >/dev/null 2>&1
}
for lang in en zh-Hans; do
    shot settings settings '{}' "$lang"
    shot sheet sheet '{}' "$lang"
    shot level_symbols level '{"colorSymbols": 1}' "$lang"
    shot large_text_settings settings '{"largeText": 1}' "$lang"
    shot large_text_sheet sheet '{"largeText": 1}' "$lang"
    shot large_text_level level '{"largeText": 1}' "$lang"
    shot reduced_motion_refusal refusal '{"reducedMotion": 1}' "$lang"
done
echo "wrote $out"
