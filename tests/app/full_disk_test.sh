#!/usr/bin/env bash
# A real full disk: the data folder on a 64 KiB tmpfs, filled up. The game starts and plays,
# every failed save names "No space left on device", the good record is left byte for byte and
# no temporary is left behind; once there is room the saves go through again. Needs the right to
# mount a tmpfs; elsewhere it is skipped (exit 77) and the injected-fault unit tests stand in.
# Usage: full_disk_test.sh path/to/decant
set -u
decant=$1
work=$(mktemp -d)
disk="$work/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
    rm -rf "$work"
    echo "skipped: cannot mount a tmpfs here"
    exit 77
fi
trap 'umount "$disk"; rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"
printf 'click Start/startBtn\nwait 1\n' >"$work/play.txt"

"$decant" --headless --frames 200 --data-dir "$disk/data" --play "$work/play.txt" >/dev/null 2>&1
check "a first run writes the record" test -s "$disk/data/Save/GameData.sav"
good=$(md5sum <"$disk/data/Save/GameData.sav")
dd if=/dev/zero of="$disk/fill" bs=1k count=200 >/dev/null 2>&1

"$decant" --headless --frames 200 --data-dir "$disk/data" --play "$work/play.txt" >"$work/out" 2>"$work/err"
check "the game plays on a full disk" test $? -eq 0
check "the failed saves give the reason" grep -q "No space left on device" "$work/err"
check "the good record is untouched" test "$(md5sum <"$disk/data/Save/GameData.sav")" = "$good"
check "no temporary is left" test -z "$(find "$disk/data" -name '*.tmp-*')"

rm -f "$disk/fill"
"$decant" --headless --frames 200 --data-dir "$disk/data" --play "$work/play.txt" >/dev/null 2>"$work/err"
check "with room again the record is saved" test "$(md5sum <"$disk/data/Save/GameData.sav")" != "$good"
check "and nothing fails" test "$(grep -c "cannot write" "$work/err")" -eq 0

finish
