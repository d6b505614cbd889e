# The shell tests' checks: `check WHAT CONDITION...` prints ok or FAIL and counts the failures;
# `finish` ends the script failing when any check failed. Sourced, not run.
failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
    echo "all passed"
}
