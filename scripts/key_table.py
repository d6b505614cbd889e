#!/usr/bin/env python3
"""Prints the README's table of keys from the game's own key help (assets/data/KeyHelp.json,
its actions in English from assets/i18n/en.json). The README's "### Keys and gamepads" table is
this output; the test KeyHelpTable.TheReadmeListsTheKeysOfTheKeyHelp fails when they differ."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
table = json.loads((root / "assets/data/KeyHelp.json").read_text(encoding="utf-8"))
english = json.loads((root / "assets/i18n/en.json").read_text(encoding="utf-8"))
print("| Keys | Gamepad | |")
print("|---|---|---|")
for row in table["rows"]:
    print(f"| {row['keys']} | {row['gamepad'] or '—'} | {english[row['action']]} |")
