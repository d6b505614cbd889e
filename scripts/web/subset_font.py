#!/usr/bin/python3
"""Writes the text font with only the characters the game can show: every character of the
translation files and the data assets, the non-ASCII characters of the sources (texts the code
shows itself), plus printable ASCII. The browser download carries this
subset instead of the whole CJK font; the desktop keeps the full font.

usage: subset_font.py FONT FACE_INDEX OUT.ttf ASSET_FOLDER..."""
import json
import pathlib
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


def main():
    font_path, face, out, *folders = sys.argv[1:]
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
    font = ttLib.TTFont(font_path, fontNumber=int(face))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    font.save(out)
    print(f"subset_font: {len(characters)} characters -> {out}")


if __name__ == "__main__":
    main()
