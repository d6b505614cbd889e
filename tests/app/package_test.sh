#!/usr/bin/env bash
# `make package` gives a Debian package and a .tar.gz that a player can install: CPack builds both
# from this build into a temporary folder; dpkg installs the .deb into a throwaway root with a dpkg
# database of its own, the installed game plays a level headless, and dpkg purges it again. The
# machine's own system and dpkg database are never touched, so the test is safe on a developer's
# machine and needs no root (fakeroot stands in); apt only simulates the install, to resolve the
# Depends against this machine's packages.
# Usage: package_test.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"
stripped() {
    readelf -S "$1" >"$work/sections" && ! grep -qE '\.(symtab|debug_info)' "$work/sections"
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1
rc=$?
check "cpack makes the packages" test "$rc" -eq 0
[ "$rc" -eq 0 ] || { tail -20 "$work/cpack.log"; exit 1; }
debs=("$work"/out/decant_*.deb)
tars=("$work"/out/decant-*.tar.gz)
check "one .deb" test "${#debs[@]}" -eq 1 -a -f "${debs[0]}"
check "one .tar.gz" test "${#tars[@]}" -eq 1 -a -f "${tars[0]}"
deb=${debs[0]}
tgz=${tars[0]}
version=$("$build/decant" --version)
echo "$version; $(du -k "$deb" | cut -f1) KB .deb, $(du -k "$tgz" | cut -f1) KB .tar.gz"

# ----- the control fields -----
check "the package is called decant" test "$(dpkg-deb -f "$deb" Package)" = decant
check "its version is decant --version ($version)" test "decant $(dpkg-deb -f "$deb" Version)" = "$version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"

# ----- installed by dpkg in a root of its own -----
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
# The throwaway root has no libraries to satisfy Depends; apt checks those against this machine.
dpkg_root() {
    PATH=$PATH:/usr/sbin:/sbin "${as_root[@]}" dpkg --root="$root" --force-not-root \
        --force-depends --log=/dev/null "$@" >>"$work/dpkg.log" 2>&1
}
check "dpkg installs it" dpkg_root --install "$deb"
game=$root/usr/bin/decant

# Every library the binary loads must come from a package named in Depends.
depended=$(sed 's/ *([^)]*)//g; s/ *| */\n/g; s/, */\n/g' <<<"$depends")
owner_of() {  # the package that gives a library file; dpkg knows /lib paths that resolve to /usr/lib
    local file
    for file in "$1" "$(readlink -f "$1")" "${1#/usr}"; do
        dpkg -S "$file" 2>/dev/null | head -1 | cut -d: -f1 | grep . && return
    done
}
for soname in $(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owner=$(owner_of "$(ldd "$game" | awk -v so="$soname" '$1 == so { print $3; exit }')")
    check "Depends names ${owner:-the package} that gives $soname" \
        grep -qxF -- "${owner:-?}" <<<"$depended"
done
if command -v apt-get >/dev/null; then
    # apt resolves the Depends against this machine's packages; --simulate changes nothing.
    apt_simulate() { apt-get install --simulate -qq "$deb" >"$work/apt.log" 2>&1; }
    check "apt-get could install it here" apt_simulate
    grep -q "^Inst decant " "$work/apt.log" || cat "$work/apt.log"
fi

# ----- what it installs -----
check "the game is installed" test -x "$game"
check "it is this version" test "$("$game" --version)" = "$version"
check "the installed game is stripped" stripped "$game"
check "its assets are installed" test -f "$root/usr/share/decant/assets/data/PuzzleDatabase.json"
desktop=$root/usr/share/applications/decant.desktop
check "the menu entry validates" desktop-file-validate "$desktop"
check "the menu entry runs decant" grep -qx "Exec=decant" "$desktop"
check "the icon is installed" test -s "$root/usr/share/icons/hicolor/256x256/apps/decant.png"
metainfo=$root/usr/share/metainfo/com.tavorin.decant.metainfo.xml
check "the metainfo validates" appstreamcli validate --no-net --pedantic --no-color "$metainfo"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
check "the newest release in the metainfo is $version" test "decant $newest" = "$version"

manpage=$root/usr/share/man/man6/decant.6.gz
check "the manual page is installed" test -s "$manpage"
check "man decant finds it" test "$(MANPATH=$root/usr/share/man man -w decant 2>/dev/null)" = "$manpage"
MANWIDTH=200 man -l "$manpage" >"$work/man.txt" 2>"$work/man.err"
check "it renders without a warning" test $? -eq 0 -a ! -s "$work/man.err"
for option in $("$game" --help | grep -oE '^ +--[a-z-]+' | tr -d ' '); do
    check "the manual page explains $option" grep -q -- "$option" "$work/man.txt"
done

# ----- the installed game plays a level -----
env -u DECANT_ASSETS_DIR -u DECANT_DATA_DIR "$game" --headless --autoplay 1 --seed 1 \
    --data-dir "$work/data" >"$work/play.out" 2>"$work/play.err"
rc=$?
check "the installed game plays a level and leaves with 0" test "$rc" -eq 0
check "the bot won it" grep -qx "1 passed, 0 failed" "$work/play.out"
check "it kept the progress" test -s "$work/data/Save/GameData.sav"
[ "$rc" -eq 0 ] || tail -5 "$work/play.err"

# ----- purged: nothing is left behind -----
check "dpkg purges it" dpkg_root --purge decant
left=$(find "$root" -mindepth 1 -not -path "$root/var/lib/dpkg*" -not -type d | head -3)
check "the purge leaves no file behind${left:+: $left}" test -z "$left"
[ "$failures" -eq 0 ] || tail -20 "$work/dpkg.log"

# ----- the .tar.gz: one folder that runs where it is unpacked -----
mkdir "$work/tar" && tar -xzf "$tgz" -C "$work/tar"
folder=$work/tar/$(basename "$tgz" .tar.gz)
check "the .tar.gz unpacks into one folder" test -x "$folder/bin/decant"
check "its game is stripped" stripped "$folder/bin/decant"
check "it has the manual page" test -s "$folder/share/man/man6/decant.6.gz"
(cd "$work" && env -u DECANT_ASSETS_DIR "$folder/bin/decant" --headless --frames 10 \
    --data-dir "$work/tar-data" --screenshot "$work/tar.png" >/dev/null 2>"$work/tar.err")
check "the unpacked game starts headless" test $? -eq 0 -a -s "$work/tar.png"

finish
