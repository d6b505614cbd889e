#!/usr/bin/env bash
# Regenerates the enciphered record vectors from their plain JSON with openssl alone, so the
# game's reader is checked against files it did not write. Usage: make_vectors.sh [key text]
set -euo pipefail
cd "$(dirname "$0")"
key="${1:-qwmbtrlvhkzgncpdfsjyeauoiqwmbtrl}"
hex=$(printf '%s' "$key" | od -An -v -tx1 | tr -d ' \n')

# The JSON files end in a newline for the editor's sake; the record text has none.
encipher() {
  printf '%s' "$(cat "$1")" | openssl enc -aes-256-ecb -K "$hex" -base64 "${@:2}"
}

for name in default every_member reordered unknown_members coins_100000; do
  encipher "$name.json" -A > "$name.sav"
done
# A byte-order mark before the text, and Base64 broken into lines: both must still load.
{ printf '\xEF\xBB\xBF'; cat default.sav; } > bom.sav
encipher every_member.json > wrapped.sav
