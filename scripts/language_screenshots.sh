#!/bin/bash
# Screenshots of the start page, the main page mid-level and the shop in every shipped language at
# 540x960, into docs/screenshots/languages/ (<page>_<language>.png); the settings page with the
# language list open in three of them.
# Usage: scripts/language_screenshots.sh [build/decant]
set -euo pipefail
game=${1:-build/decant}
out=docs/screenshots/languages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

printf 'wait 1\n' >"$work/start.txt"
printf 'click Start/startBtn\nwait 1.5\ntap 0\ntap 1\nwait 2\ntap 2\nwait 0.6\n' >"$work/main.txt"
printf 'click Start/startBtn\nwait 1.5\nclick Main/btnShop\nwait 1\n' >"$work/shop.txt"
printf 'click Start/startBtn\nwait 1.5\nclick Main/btnSetting\nwait 1\n' >"$work/settings.txt"
printf 'click Start/startBtn\nwait 1.5\nclick Main/btnSetting\nwait 1\nclick Info/trans/language/row\nwait 0.3\n' \
    >"$work/languages.txt"

shoot() {  # page language
    "$game" --headless --data-dir "$(mktemp -d -p "$work")" --size 540x960 --ads always \
        --lang "$2" --play "$work/$1.txt" --screenshot "$out/${1}_$2.png" >/dev/null 2>&1
}

languages=$(/usr/bin/python3 -c 'import json,sys; print(" ".join(l["Code"] for l in json.load(open(sys.argv[1]))["Languages"]))' assets/i18n/languages.json)
for language in $languages; do
    for page in start main shop; do
        shoot "$page" "$language"
    done
done
for language in de ru ja; do
    shoot settings "$language"
done
shoot languages ko
echo "wrote $out"
