#!/usr/bin/env bash
# With adverts that are always ready the bot watches the result page's advert on each level, and
# once the first cash tier is reached it visits the wallet and the withdrawal record through the
# real taps. Usage: autoplay_wallet_test.sh path/to/decant LEVELS
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" --headless --autoplay "$2" --ads always --seed 1 --data-dir "$work" >"$work/out" 2>"$work/err"
rc=$?
cat "$work/out"
[ "$rc" -eq 0 ] || { echo "autoplay exited $rc"; tail -5 "$work/err"; exit 1; }
grep -qx "$2 passed, 0 failed" "$work/out" || exit 1
# An information line: in the log file always, on the terminal only with --verbose.
grep -q "autoplay: visited the wallet and the withdrawal record" "$work/decant.log" ||
    { echo "the bot never reached the wallet"; exit 1; }
