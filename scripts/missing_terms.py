#!/usr/bin/python3
"""Lists the terms each language lacks: the keys of the English file and the "idt_..." keys the
sources spell, against every term file of i18n/languages.json. One line per missing term:
language, key and the English text to translate. Exit status 1 when any is missing.

usage: scripts/missing_terms.py [LANGUAGE...]   (default: every language)"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
I18N = ROOT / "assets" / "i18n"
# A literal followed by '+' is a prefix the code completes (the record's numbered states).
LITERAL = re.compile(r'"(idt_[A-Za-z0-9_]+)"(\s*\+)?')


def code_terms():
    terms = set()
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for match in LITERAL.finditer(path.read_text(encoding="utf-8")):
                if not match.group(2):
                    terms.add(match.group(1))
    return terms


def main():
    english = json.loads((I18N / "en.json").read_text(encoding="utf-8"))
    listed = [item["Code"] for item in
              json.loads((I18N / "languages.json").read_text(encoding="utf-8"))["Languages"]]
    wanted = sys.argv[1:] or listed
    unknown = [code for code in wanted if code not in listed]
    if unknown:
        sys.exit(f"missing_terms: not a listed language: {' '.join(unknown)}")
    required = set(english) | code_terms()
    missing = 0
    for code in wanted:
        path = I18N / f"{code}.json"
        texts = json.loads(path.read_text(encoding="utf-8")) if path.exists() else {}
        for key in sorted(required):
            if not texts.get(key):
                missing += 1
                print(f"{code}\t{key}\t{english.get(key, '(not in en.json either)')}")
    print(f"missing_terms: {missing} missing", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
