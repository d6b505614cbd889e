#!/usr/bin/env python3
"""Makes the site of the browser build from the linked game: the game's files under names that
carry the build (decant-<version>.js/.wasm/.data, so a cache never serves a stale one), the page
and service worker told those names, the web app manifest and the icons, and a gzip copy of each
file beside it for a server that sends precompressed files (scripts/web/serve.py). Prints the size
of every file, as built and gzipped.

usage: package_site.py GAME_DIST WEB_SOURCES ICON_FOLDER OUT"""
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

GAME_FILES = ("js", "wasm", "data")
ICONS = ("icon-192.png", "icon-512.png", "icon-180.png", "favicon.png")
# Already compressed or too small to matter.
NOT_COMPRESSED = {".png"}


def compress(data, path):
    """The smallest gzip stream this machine can make: zopfli's (about 5 % under gzip -9, and any
    gzip reader takes it), else zlib's best."""
    if shutil.which("zopfli") and len(data) > 4096:
        return subprocess.run(["zopfli", "-c", "--i5", str(path)], check=True,
                              stdout=subprocess.PIPE).stdout
    return gzip.compress(data, compresslevel=9, mtime=0)


def main():
    game, sources, icons, out = map(pathlib.Path, sys.argv[1:])
    built = {kind: (game / f"decant.{kind}").read_bytes() for kind in GAME_FILES}
    digest = hashlib.sha256()
    for kind in GAME_FILES:
        digest.update(built[kind])
    version = digest.hexdigest()[:12]

    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    files = {}
    for kind in GAME_FILES:
        name = f"decant-{version}.{kind}"
        (out / name).write_bytes(built[kind])
        files[kind] = {"url": name, "size": len(built[kind])}
    for icon in ICONS:
        shutil.copyfile(icons / icon, out / icon)
    for name in ("page.js", "manifest.webmanifest"):
        shutil.copyfile(sources / name, out / name)
    page = (sources / "index.html").read_text(encoding="utf-8")
    (out / "index.html").write_text(page.replace("{{FILES}}", json.dumps(files)), encoding="utf-8")
    precache = ["./", "index.html", "page.js", "manifest.webmanifest", *ICONS,
                *(files[kind]["url"] for kind in GAME_FILES)]
    worker = (sources / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("{{VERSION}}", version).replace("{{PRECACHE}}", json.dumps(precache))
    (out / "sw.js").write_text(worker, encoding="utf-8")

    print(f"web: build {version}")
    total = total_gz = 0
    for path in sorted(out.iterdir()):
        data = path.read_bytes()
        packed = compress(data, path)
        total += len(data)
        total_gz += len(packed)
        if path.suffix not in NOT_COMPRESSED and len(packed) < len(data):
            path.with_name(path.name + ".gz").write_bytes(packed)
        print(f"web:   {path.name:<32} {len(data) / 1024:9.1f} KiB {len(packed) / 1024:9.1f} KiB gzipped")
    print(f"web: {out} is ready: {total / 1024:.0f} KiB, {total_gz / 1024:.0f} KiB gzipped")


if __name__ == "__main__":
    main()
