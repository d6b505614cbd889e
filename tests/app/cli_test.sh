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
broken_asset() {  # broken_asset NAME PYTHON-EDIT FILE [OPTION]: edits a copy of the assets, runs on it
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
    run --headless --frames 60 --data-dir "$work/data" --assets "$work/edited" ${4:-}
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
# Each of these was once taken without a word.
broken_asset "effects as a list" "d = [d]" ParticleDefine.json
broken_asset "an effect as a text" "d['completeParticle'] = 'sparks'" ParticleDefine.json
broken_asset "an emitter as a number" "d['settleParticle']['emitters'] = [5]" ParticleDefine.json
broken_asset "a page time of 1e308" "d['starInTime'] = 1e308" UIDefine.json
broken_asset "a negative page time" "d['settleNextLevelDelay'] = -1" UIDefine.json
# Only the debug console reads the quality levels.
broken_asset "a particle density of 1e30" "d['levels'][0]['particleDensity'] = 1e30" QualitySettings.json --debug-console
broken_asset "a negative particle density" "d['levels'][1]['particleDensity'] = -0.5" QualitySettings.json --debug-console
broken_asset "no quality levels" "d['levels'] = []" QualitySettings.json --debug-console

# A missing asset the game needs: one line naming it, exit 2 (some were once only a warning).
for file in data/AppConfigs.json data/AudioClips.json data/ParticleDefine.json data/UIDefine.json \
    i18n/en.json; do
    rm -rf "$work/edited" && cp -r "$assets" "$work/edited" && rm "$work/edited/$file"
    run --headless --frames 60 --data-dir "$work/data" --assets "$work/edited"
    check "a missing $file exits 2 (rc $rc)" test "$rc" -eq 2
    check "a missing $file is named ($(head -c 200 "$work/err"))" grep -q "^decant: $file: the asset is missing" "$work/err"
done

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
check "--dump-state says why" grep -q "dump-state .*folder" "$work/err"
run --headless --frames 60 --data-dir "$work/data" --assets "$assets" --screenshot "$work/taken"
check "--screenshot into a folder exits 2" test "$rc" -eq 2
check "--screenshot says why" grep -q "screenshot .*folder" "$work/err"
run --headless --frames 2 --data-dir "$work/data" --assets "$assets" --size 20000x20000
check "an off-screen size past the limit exits 2" test "$rc" -eq 2
check "an off-screen size past the limit says why" grep -q "size out of range" "$work/err"

# What a hostile tester puts where a regular file belongs. The device is a null device of our
# own (mknod, as root) or a link to /dev/null; never the system's devices themselves.
special_kinds="fifo folder device zero dangling"
special_file() {  # special_file KIND PATH
    rm -rf "$2"
    case $1 in
        fifo) mkfifo "$2" ;;
        folder) mkdir -p "$2" ;;
        device) mknod "$2" c 1 3 2>/dev/null || ln -s /dev/null "$2" ;;
        zero) ln -s /dev/zero "$2" ;;
        dangling) ln -s "$work/nothing-here" "$2" ;;
    esac
}
still_special() {  # still_special KIND PATH
    case $1 in
        fifo) test -p "$2" ;;
        folder) test -d "$2" && test ! -L "$2" ;;
        device) test -c "$2" || test -L "$2" ;;
        *) test -L "$2" ;;
    esac
}

# Every asset read: regular files only. Each of these once hung in open(), grew to 16.8 GB,
# aborted with bad_alloc or read as a parse error at line 1.
for kind in $special_kinds; do
    for file in data/PuzzleDatabase.json data/UIDefine.json i18n/en.json fonts/text.ttc; do
        rm -rf "$work/special" && cp -r "$assets" "$work/special"
        special_file "$kind" "$work/special/$file"
        timeout 60 "$decant" --headless --frames 60 --data-dir "$work/data" --assets "$work/special" \
            >"$work/out" 2>"$work/err"
        rc=$?
        check "a $kind at $file exits 2 (rc $rc)" test "$rc" -eq 2
        check "a $kind at $file says one line naming it ($(head -c 200 "$work/err"))" \
            test "$(wc -l <"$work/err")" -eq 1 -a -n "$(grep "$file" "$work/err")"
    done
done

# Outputs never replace what is not a regular file (as root this once replaced /dev/full).
for kind in $special_kinds; do
    for option in --dump-state --screenshot --record; do
        special_file "$kind" "$work/target"
        timeout 60 "$decant" --headless --frames 30 --data-dir "$work/data" --assets "$assets" \
            "$option" "$work/target" >"$work/out" 2>"$work/err"
        rc=$?
        check "$option onto a $kind exits 2 (rc $rc)" test "$rc" -eq 2
        check "$option onto a $kind leaves it" still_special "$kind" "$work/target"
        check "$option onto a $kind says what is there" grep -q "in its place" "$work/err"
    done
done
rm -rf "$work/target"

run --headless --frames 2 --data-dir "" --assets "$assets"
check "an empty --data-dir exits 2 (rc $rc)" test "$rc" -eq 2
check "an empty --data-dir says why" grep -q "data-dir.*empty" "$work/err"
run --autoplay 0
check "--autoplay 0 exits 2" test "$rc" -eq 2
check "--autoplay 0 gives a bound a reader can take in" grep -q "1 to 1000000" "$work/err"
run --demo --autoplay 2 --headless --data-dir "$work/data" --assets "$assets"
check "--demo with --autoplay exits 2 (rc $rc)" test "$rc" -eq 2
run --headless --frames 30 --data-dir "$work/data" --assets "$assets" --lang Klingon
check "an unknown --lang still plays" test "$rc" -eq 0
check "an unknown --lang says so on the terminal" grep -q "lang Klingon" "$work/err"
run --headless --frames 1 --data-dir "$work/data" --assets "$assets" --dump-state "$work/early.json"
check "--dump-state of a run that ends while loading exits 2 (rc $rc)" test "$rc" -eq 2
check "--dump-state of a run that ends while loading says so" grep -q "nothing written" "$work/err"
run --headless --frames 1 --data-dir "$work/data" --assets "$assets" --record "$work/early.replay"
check "--record of a run that ends while loading exits 2 (rc $rc)" test "$rc" -eq 2

# A recorded run plays again to the same board, record and state hash, on a folder of its own.
printf 'click Start/startBtn\nwait 1.5\ntap 0\nwait 0.2\ntap 1\nwait 2\nclick Main/btnUndo\nwait 1\n' >"$work/moves.txt"
run --headless --data-dir "$work/recorded" --assets "$assets" --play "$work/moves.txt" \
    --record "$work/run.replay" --dump-state "$work/recorded.json"
check "a recorded run exits 0 (rc $rc: $(head -c 200 "$work/err"))" test "$rc" -eq 0
run --headless --assets "$assets" --replay "$work/run.replay" --dump-state "$work/replayed.json"
check "its replay reaches the recorded state (rc $rc: $(head -c 200 "$work/err"))" test "$rc" -eq 0
check "its replay says so" grep -q "the recorded final state" "$work/out"
same_state() {  # the board, the moves and the record, less the time-away stamp
    python3 - "$1" "$2" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
for d in (a, b):
    d["record"].pop("offLineTime")
sys.exit(0 if all(a[k] == b[k] for k in ("board", "moves", "level", "record", "openPages")) else 1)
PY
}
check "its replay ends on the same board and record" same_state "$work/recorded.json" "$work/replayed.json"
python3 - "$work/run.replay" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))
j["inputs"][2][2] += 120  # the first bottle's tap lands on another bottle
json.dump(j, open(sys.argv[1] + ".moved", "w"))
PY
run --headless --assets "$assets" --replay "$work/run.replay.moved"
check "a replay that ends elsewhere exits 1 (rc $rc)" test "$rc" -eq 1
check "a replay that ends elsewhere names both states" grep -q "the recording on" "$work/err"
run --headless --assets "$assets" --replay "$work/run.replay" --data-dir "$work/recorded"
check "a replay never replaces a player's record (rc $rc)" test "$rc" -eq 2

# A rule broken under --autoplay leaves the replay of the run, which breaks it again the same way.
rm -rf "$work/edited" && cp -r "$assets" "$work/edited"
python3 - "$work/edited/data/PuzzleDatabase.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["challengeRewardDatas"] = d["challengeRewardDatas"][:1]  # the calendar's second day has none
json.dump(d, open(sys.argv[1], "w"))
PY
run --headless --data-dir "$work/bot" --assets "$work/edited" --autoplay 8 --seed 1
check "a broken rule under --autoplay exits 1 (rc $rc)" test "$rc" -eq 1
check "the broken rule names its replay" grep -q "its replay: $work/bot/autoplay-failure.replay" "$work/err"
run --headless --assets "$work/edited" --replay "$work/bot/autoplay-failure.replay"
check "the replay of the bot's run reaches its state (rc $rc: $(tail -c 300 "$work/err"))" \
    test "$rc" -eq 0
check "the replay breaks the same rule" grep -q "challengeRewardDatas has no record 1" "$work/err"

# One game per data folder; a second says so and leaves (it once overwrote the first's saves).
"$decant" --headless --frames 1000000 --data-dir "$work/shared" --assets "$assets" \
    >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -s "$work/shared/decant.lock" ] && break; sleep 0.1; done
run --headless --frames 30 --data-dir "$work/shared" --assets "$assets"
check "a second game on one data folder exits 2 (rc $rc)" test "$rc" -eq 2
check "a second game says the first is running" grep -q "already running" "$work/err"
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null

# Temporaries of saves that a kill interrupted are cleared at the next start.
(exit 0) &
dead=$!
wait "$dead"
mkdir -p "$work/shared/Save"
touch "$work/shared/Save/GameData.sav.tmp-$dead-4" "$work/shared/settings.json.tmp-$dead-0"
run --headless --frames 30 --data-dir "$work/shared" --assets "$assets"
check "a start after a kill runs (rc $rc)" test "$rc" -eq 0
check "a start clears the temporaries of dead processes" \
    test ! -e "$work/shared/Save/GameData.sav.tmp-$dead-4" -a ! -e "$work/shared/settings.json.tmp-$dead-0"

# A data folder that cannot be created: the game still starts, and says it will not save.
touch "$work/not-a-folder"
run --headless --frames 30 --data-dir "$work/not-a-folder/data" --assets "$assets"
check "an uncreatable data folder still plays (rc $rc)" test "$rc" -eq 0
check "an uncreatable data folder is named" grep -q "cannot create the data folder" "$work/err"

echo "cli: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
