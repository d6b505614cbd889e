#!/usr/bin/env bash
# The executable's contract on the command line: help, version, bad options, headless
# screenshots, bad assets. Usage: cli_test.sh path/to/decant path/to/assets path/to/README.md
set -u
decant=$1
assets=$2
readme=$3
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
# The README's table of options lists every option of --help.
for option in $(grep -oE '^ +--[a-z-]+' "$work/out" | tr -d ' '); do
    check "the README's table has $option" grep -q -- "^| \`$option[ \`]" "$readme"
done

run --version
check "--version exits 0" test "$rc" -eq 0
check "--version prints one line: decant X.Y.Z ($(cat "$work/out"))" \
    test "$(grep -cxE 'decant [0-9]+\.[0-9]+\.[0-9]+' "$work/out")" -eq 1 -a "$(wc -l <"$work/out")" -eq 1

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

# Asset files that cannot make a playable game: one line with the file, the JSON path and the
# limit, exit 2 (they once hung the start-up or asked for 120 GB).
broken_asset() {  # broken_asset NAME PYTHON-EDIT FILE: edits a copy of the assets, runs on it
    rm -rf "$work/edited" && cp -r "$assets" "$work/edited"
    python3 - "$work/edited/data/$3" "$2" <<'PY'
import json, sys
path, edit = sys.argv[1], sys.argv[2]
with open(path) as f:
    d = json.load(f)
exec(edit)
with open(path, "w") as f:
    json.dump(d, f)
PY
    run --headless --frames 60 --data-dir "$work/data" --assets "$work/edited"
    check "$1 exits 2 (rc $rc)" test "$rc" -eq 2
    check "$1 says one line" test "$(grep -c "^decant: " "$work/err")" -eq 1
    check "$1 names the file and path ($(head -c 200 "$work/err"))" grep -q "data/$3: /" "$work/err"
}
broken_asset "no ordinary level" "d['LevelData'] = []" PuzzleDatabase.json
broken_asset "full bottles at the int limit" "d['LevelData'][0]['FullBottleCount'] = 2147483647" PuzzleDatabase.json
broken_asset "only empty bottles" "d['LevelData'][3]['FullBottleCount'] = 0" PuzzleDatabase.json
broken_asset "9e95 for an int" "d['LevelData'][0]['steps'] = 9e95" PuzzleDatabase.json
broken_asset "maxParticles at the int limit" "d['completeParticle']['emitters'][0]['maxParticles'] = 2147483647" ParticleDefine.json
broken_asset "100000 emitters" "d['settleParticle']['emitters'] = [{}] * 100000" ParticleDefine.json
broken_asset "a sample rate past the bound" "d['sampleRate'] = 1000000" AudioClips.json

# Every failed output option exits 2 with its reason.
run --headless --frames 2 --data-dir "$work/data" --assets "$assets" --play "$work"
check "--play on a folder exits 2" test "$rc" -eq 2
check "--play on a folder says why" grep -q "folder" "$work/err"
run --headless --frames 2 --data-dir "$work/data" --assets "$assets" --play /dev/zero
check "--play on an endless file exits 2" test "$rc" -eq 2
check "--play on an endless file says why" grep -q "not a regular file" "$work/err"
mkdir -p "$work/taken"
run --headless --frames 60 --data-dir "$work/data" --assets "$assets" --dump-state "$work/taken"
check "--dump-state into a folder exits 2" test "$rc" -eq 2
check "--dump-state says why" grep -q "state dump .*folder" "$work/err"
run --headless --frames 60 --data-dir "$work/data" --assets "$assets" --screenshot "$work/taken"
check "--screenshot into a folder exits 2" test "$rc" -eq 2
check "--screenshot says why" grep -q "screenshot .*folder" "$work/err"
run --headless --frames 2 --data-dir "$work/data" --assets "$assets" --size 20000x20000
check "an off-screen size past the limit exits 2" test "$rc" -eq 2
check "an off-screen size past the limit says why" grep -q "size out of range" "$work/err"

# A data folder that cannot be created: the game still starts, and says it will not save.
touch "$work/not-a-folder"
run --headless --frames 30 --data-dir "$work/not-a-folder/data" --assets "$assets"
check "an uncreatable data folder still plays (rc $rc)" test "$rc" -eq 0
check "an uncreatable data folder is named" grep -q "cannot create the data folder" "$work/err"

echo "cli: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
