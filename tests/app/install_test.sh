#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a game that runs from anywhere: the binary
# (stripped), its assets and fonts, a menu entry and an icon; the installed binary finds its assets
# from its own folder. Usage: install_test.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
source "$(dirname "$0")/checks.sh"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1
check "cmake --install succeeds" test $? -eq 0
check "the binary is installed" test -x "$prefix/bin/decant"
if command -v readelf >/dev/null; then
    check "the installed binary carries no debug information" \
        bash -c "! readelf -S '$prefix/bin/decant' | grep -q '\.debug_info'"
    check "the installed binary carries no symbol table" \
        bash -c "! readelf -S '$prefix/bin/decant' | grep -q '\.symtab'"
fi
check "the data assets are installed" test -f "$prefix/share/decant/assets/data/PuzzleDatabase.json"
check "the translations are installed" test -f "$prefix/share/decant/assets/i18n/en.json"
check "the fonts are installed" test -s "$prefix/share/decant/assets/fonts/text.ttc"
check "the icon font is installed" test -s "$prefix/share/decant/assets/fonts/icons.ttf"
desktop="$prefix/share/applications/decant.desktop"
check "a .desktop file is installed" test -f "$desktop"
check "the menu entry runs decant" grep -qx "Exec=decant" "$desktop"
check "the menu entry names the icon" grep -qx "Icon=decant" "$desktop"
if command -v desktop-file-validate >/dev/null; then
    check "the .desktop file validates" desktop-file-validate "$desktop"
fi
icon="$prefix/share/icons/hicolor/256x256/apps/decant.png"
check "the icon is installed" test -s "$icon"
check "the icon is a 256x256 PNG" test "$(head -c 24 "$icon" | od -An -tx1 -j16 | tr -d ' \n')" = "0000010000000100"

# Started from another folder, with no asset override, the game finds what it installed.
(
    cd "$work" || exit 1
    env -u DECANT_ASSETS_DIR -u DECANT_DATA_DIR "$prefix/bin/decant" --headless --frames 30 \
        --data-dir "$work/data" --screenshot "$work/shot.png" >"$work/out" 2>"$work/err"
)
rc=$?
check "the installed game starts headless and leaves with 0" test "$rc" -eq 0
check "it drew a frame" test -s "$work/shot.png"
check "it wrote its record" test -f "$work/data/Save/GameData.sav"
[ "$rc" -eq 0 ] || tail -5 "$work/err"

finish
