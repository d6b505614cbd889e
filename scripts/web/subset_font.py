#!/usr/bin/python3
"""Writes the text font with only the characters the game can show: every character of the
translation files and the data assets, the non-ASCII characters of the sources (texts the code
shows itself), plus printable ASCII. The browser download carries this
subset instead of the whole CJK font; the desktop keeps the full font.

With --glyphs HEADER it keeps instead the code points the header names (0xF001 and the like):
the icon font, cut to the icons of src/ui/icon_glyphs.h.

usage: subset_font.py FONT FACE_INDEX OUT.ttf ASSET_FOLDER...
       subset_font.py --glyphs HEADER FONT FACE_INDEX OUT.ttf"""
import json
import logging
import pathlib
import re
import sys

from fontTools import subset, ttLib


def texts(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)


def glyph_characters(header):
    codes = re.findall(r"=\s*0x([0-9A-Fa-f]{4,6})\b", pathlib.Path(header).read_text(encoding="utf-8"))
    if not codes:
        sys.exit(f"subset_font: {header} names no code point")
    return {chr(int(code, 16)) for code in codes}


def main():
    # fontTools reports every table it drops; none of them matters here.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    arguments = sys.argv[1:]
    if arguments[:1] == ["--glyphs"]:
        header, font_path, face, out = arguments[1:]
        write_subset(font_path, face, out, glyph_characters(header))
        return
    font_path, face, out, *folders = arguments
    characters = {chr(c) for c in range(0x20, 0x7F)} | set("…·—–“”‘’•×÷°¥￥，。：；！？、（）《》")
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*.json")):
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError) as error:
                sys.exit(f"subset_font: {path}: {error}")
            for text in texts(data):
                characters.update(text)
        for pattern in ("*.cpp", "*.h"):
            for path in sorted(pathlib.Path(folder).rglob(pattern)):
                characters.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    write_subset(font_path, face, out, characters)


def write_subset(font_path, face, out, characters):
    font = ttLib.TTFont(font_path, fontNumber=int(face))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    font.save(out)


if __name__ == "__main__":
    main()
