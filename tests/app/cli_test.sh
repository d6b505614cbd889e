#!/usr/bin/env bash
# The executable's contract on the command line: help, bad options, headless screenshots, bad
# assets. Usage: cli_test.sh path/to/decant path/to/assets
set -u
decant=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

check() {  # check NAME CONDITION...
    local name=$1; shift
    if "$@"; then passes=$((passes + 1)); else echo "FAIL: $name"; failures=$((failures + 1)); fi
}

png_size() {  # prints WxH of a PNG from its IHDR chunk
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    echo "${w}x${h}"
}

run() {  # run ARGS...: sets rc, out, err
    "$decant" "$@" >"$work/out" 2>"$work/err"
    rc=$?
}

run --help
check "--help exits 0" test "$rc" -eq 0
check "--help lists --screenshot" grep -q -- "--screenshot" "$work/out"

run --no-such-option
check "bad option exits 2" test "$rc" -eq 2
check "bad option says one line" test "$(wc -l <"$work/err")" -eq 1

run --headless --size 12by34
check "bad size exits 2" test "$rc" -eq 2

run --headless --frames 30 --screenshot "$work/out.png" --data-dir "$work/data" --assets "$assets"
check "headless run exits 0 (stderr: $(head -c 300 "$work/err"))" test "$rc" -eq 0
check "default screenshot is 540x960" test "$(png_size "$work/out.png" 2>/dev/null)" = "540x960"
check "a plain run keeps information lines off the terminal" test ! -s "$work/err"
check "the log file has them" grep -q "Game Start" "$work/data/decant.log"
run --headless --frames 30 --data-dir "$work/data" --assets "$assets" --verbose
check "--verbose prints them" grep -q "Game Start" "$work/err"

run --headless --frames 2 --size 360x640 --screenshot "$work/small.png" --data-dir "$work/data" --assets "$assets"
check "--size sets the screenshot size" test "$(png_size "$work/small.png" 2>/dev/null)" = "360x640"

# A malformed data asset: one line naming the file, exit 2.
cp -r "$assets" "$work/bad-assets"
for f in "$work"/bad-assets/data/*.json; do printf "{\"broken\": [1, 2" >"$f"; done
run --headless --frames 2 --data-dir "$work/data" --assets "$work/bad-assets"
check "malformed asset exits 2" test "$rc" -eq 2
check "malformed asset names the file" grep -q "data/.*\.json" "$work/err"

# Fonts that cannot be opened: exit 2.
cp -r "$assets" "$work/no-fonts"
rm -f "$work/no-fonts/fonts/"*
run --headless --frames 2 --data-dir "$work/data" --assets "$work/no-fonts"
check "missing font exits 2" test "$rc" -eq 2

echo "cli: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
