#!/usr/bin/env python3
"""Screenshots of the game's pages, compared pixel for pixel with a reference set: a drawing
change that should leave the picture as it was (a cache, a partial redraw, a faster filler) is
checked by taking the set before it and comparing every later build against it.

  python3 scripts/pixel_check.py take DIR [--game build/decant] [--assets DIR]
  python3 scripts/pixel_check.py compare REFERENCE DIR

`take` writes one PNG a scene and size (headless, software renderer): the start page, the main
page of level 1 with the guide and of level 5, a 14-bottle board, a pour half-way, the settings,
the shop and the settle page, at 540x960 and 1280x800, and a still page at several moments (the
ambient motion between them is drawn by partial redraws). `compare` names every picture that
differs, with how many pixels and where; it exits 1 when any does.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SIZES = ("540x960", "1280x800")
# Scene name -> (levels a bot plays first, the play script).
SCENES = {
    "start": (0, "wait 1\n"),
    "start_later": (0, "wait 4.3\n"),
    "main_guide": (0, "click Start/startBtn\nwait 2\n"),
    "main_guide_later": (0, "click Start/startBtn\nwait 5.55\n"),
    "main_level5": (5, "click Start/startBtn\nwait 2\n"),
    "main_level5_later": (5, "click Start/startBtn\nwait 6.1\n"),
    "board14": (152, "click Start/startBtn\nwait 2\n"),  # the first level of 14 bottles
    "mid_pour": (0, "click Start/startBtn\nwait 1.5\ntap 0\ntap 1\nwait 0.35\n"),
    "settings": (0, "click Start/startBtn\nwait 1.5\nclick Main/btnSetting\nwait 1\n"),
    "shop": (5, "click Start/startBtn\nwait 1.5\nclick Main/btnShop\nwait 1.2\n"),
    "settle": (0, "click Start/startBtn\nwait 1.5\ntap 0\ntap 1\nwait 2\ntap 2\ntap 0\nwait 6\n"),
}


def run(argv, assets=None):
    if assets:
        argv = [argv[0], "--assets", assets, *argv[1:]]
    return subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                          env=dict(os.environ, SDL_AUDIODRIVER="dummy"))


def take(out, game, assets=None):
    os.makedirs(out, exist_ok=True)
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        played = {}  # levels -> a data folder the bot played them on
        for name, (levels, script) in SCENES.items():
            path = os.path.join(work, name + ".txt")
            with open(path, "w") as f:
                f.write(script)
            for size in SIZES:
                data = tempfile.mkdtemp(dir=work)
                if levels and levels not in played:
                    played[levels] = tempfile.mkdtemp(dir=work)
                    run([game, "--headless", "--data-dir", played[levels], "--seed", "1",
                         "--autoplay", str(levels)], assets)
                if levels:
                    shutil.copytree(played[levels], data, dirs_exist_ok=True)
                shot = os.path.join(out, f"{name}_{size}.png")
                result = run([game, "--headless", "--data-dir", data, "--seed", "1", "--size",
                              size, "--ads", "always", "--play", path, "--screenshot", shot], assets)
                if result.returncode != 0:
                    failed += 1
                    print(f"{name} {size}: exit {result.returncode}: {result.stderr[-300:]}",
                          file=sys.stderr)
    print(f"wrote {out}")
    return 1 if failed else 0


def decode_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: unsupported PNG layout")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        rows.append(bytes(line) if channels == 4 else
                    b"".join(bytes(line[x:x + 3]) + b"\xff" for x in range(0, stride, 3)))
        previous = line
    return width, height, rows


def difference(a, b):
    """None when the pictures are the same pixels, else a line saying how they differ."""
    with open(a, "rb") as f, open(b, "rb") as g:
        if f.read() == g.read():
            return None
    wa, ha, ra = decode_png(a)
    wb, hb, rb = decode_png(b)
    if (wa, ha) != (wb, hb):
        return f"size {wa}x{ha} against {wb}x{hb}"
    count, box, worst = 0, None, 0
    for y in range(ha):
        if ra[y] == rb[y]:
            continue
        for x in range(wa):
            pa, pb = ra[y][4 * x:4 * x + 4], rb[y][4 * x:4 * x + 4]
            if pa != pb:
                count += 1
                worst = max(worst, max(abs(p - q) for p, q in zip(pa, pb)))
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y),
                                                        max(box[2], x), max(box[3], y))
    if count == 0:
        return None  # the same pixels, encoded differently
    return f"{count} pixels differ (at most {worst} in a channel) within x {box[0]}..{box[2]}, " \
           f"y {box[1]}..{box[3]}"


def compare(reference, candidate):
    names = sorted(n for n in os.listdir(reference) if n.endswith(".png"))
    bad = 0
    for name in names:
        other = os.path.join(candidate, name)
        if not os.path.exists(other):
            print(f"{name}: missing")
            bad += 1
            continue
        why = difference(os.path.join(reference, name), other)
        if why:
            print(f"{name}: {why}")
            bad += 1
    print(f"{len(names) - bad} of {len(names)} pictures the same")
    return 1 if bad else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    t = sub.add_parser("take")
    t.add_argument("out")
    t.add_argument("--game", default="build/decant")
    t.add_argument("--assets", help="the asset folder, for a game copied away from its own")
    c = sub.add_parser("compare")
    c.add_argument("reference")
    c.add_argument("candidate")
    args = parser.parse_args()
    if args.command == "take":
        sys.exit(take(args.out, args.game, args.assets))
    sys.exit(compare(args.reference, args.candidate))


if __name__ == "__main__":
    main()
