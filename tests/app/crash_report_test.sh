#!/usr/bin/env bash
# Crash reports: a game crashed on purpose (DECANT_CRASH_FOR_TEST, known to no player) leaves a
# report beside the log with the version, the level and the last log lines; from std::terminate
# a replay of the run so far beside it, from a signal (abort) none; the next start names the
# report once. Usage: crash_report_test.sh path/to/decant
set -u
decant=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"
version=$("$decant" --version)

data="$work/terminate"
# No --record: every run keeps its inputs for the report.
DECANT_CRASH_FOR_TEST=terminate "$decant" --headless --frames 400 --data-dir "$data" >"$work/out" 2>"$work/err"
rc=$?
report="$data/crash-report.txt"
check "the terminated game dies of its abort (rc $rc)" test "$rc" -ge 128
check "it leaves a report beside the log" test -s "$report" -a -s "$data/decant.log"
check "the report names the version" grep -qxF "version: $version" "$report"
check "the report names the cause" grep -q "^cause: std::terminate" "$report"
check "the report names the level" grep -qE "^note: level [0-9]+ \((ordinary|challenge|normal)\)$" "$report"
check "the report ends on the log's last line" test -s "$report" -a "$(tail -n 1 "$report")" = "$(tail -n 1 "$data/decant.log")"
check "the report keeps earlier log lines too" test "$(sed -n '/^--- the last log lines ---$/,$p' "$report" | wc -l)" -gt 3
check "the report names its replay" grep -qF "replay: $data/crash-report.replay" "$report"
DECANT_CRASH_FOR_TEST= "$decant" --headless --replay "$data/crash-report.replay" >"$work/out" 2>"$work/err"
check "the replay plays to where the run crashed" grep -qE "replay: the run ended on state [0-9a-f]+ after [1-9][0-9]* frames" "$work/err"

"$decant" --headless --frames 5 --data-dir "$data" >"$work/out" 2>"$work/err"
check "the next start names the report" grep -qxF "decant: the previous run crashed; its report: $data/crash-report.last.txt" "$work/err"
check "the named report is there" grep -qxF "version: $version" "$data/crash-report.last.txt"
check "its replay moved with it" test -s "$data/crash-report.last.replay" -a ! -e "$data/crash-report.replay"
"$decant" --headless --frames 5 --data-dir "$data" >"$work/out" 2>"$work/err"
check "the start after that says nothing of it" test "$(grep -c "previous run crashed" "$work/err")" -eq 0

data="$work/abort"
DECANT_CRASH_FOR_TEST=abort "$decant" --headless --frames 400 --data-dir "$data" >"$work/out" 2>"$work/err"
rc=$?
report="$data/crash-report.txt"
check "the aborted game dies of its signal (rc $rc)" test "$rc" -ge 128
check "the signal-time report names the version" grep -qxF "version: $version" "$report"
check "the signal-time report names the signal" grep -q "^cause: SIGABRT" "$report"
check "the signal-time report names the level" grep -qE "^note: level [0-9]+ " "$report"
check "the signal-time report says why it has no replay" grep -q "^replay: none; written from a signal handler" "$report"
check "the signal-time report has the crash's log line" grep -q "crashing on purpose for a test (abort)" "$report"
check "the signal-time report ends on the log's last line" test -s "$report" -a "$(tail -n 1 "$report")" = "$(tail -n 1 "$data/decant.log")"

finish
