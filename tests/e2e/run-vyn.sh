#!/usr/bin/env bash
# Runs vyn as a player would and checks how it ended: the exit status and the log.
#
# usage: run-vyn.sh --vyn PATH --out DIR [--expect-exit N] [--expect-log TEXT]... [--reject-log TEXT]...
#                   [--expect-file PATH]... -- VYN-ARGUMENTS...
#
# The run's stdout and stderr go to DIR/log.txt (DIR is emptied first); TEXT is matched as a fixed
# string against that log; PATH of --expect-file is relative to DIR. vyn runs in DIR, so relative
# paths among its arguments are relative to DIR too. On failure the log is printed.
set -uo pipefail

vyn=""
out=""
expect_exit=0
expect_logs=()
reject_logs=()
expect_files=()
while [ $# -gt 0 ]; do
    case "$1" in
    --vyn) vyn="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --expect-exit) expect_exit="$2"; shift 2 ;;
    --expect-log) expect_logs+=("$2"); shift 2 ;;
    --reject-log) reject_logs+=("$2"); shift 2 ;;
    --expect-file) expect_files+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "run-vyn.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
if [ -z "$vyn" ] || [ -z "$out" ]; then
    echo "run-vyn.sh: --vyn and --out are required" >&2
    exit 2
fi

vyn="$(cd "$(dirname "$vyn")" && pwd)/$(basename "$vyn")"
rm -rf "$out"
mkdir -p "$out"
log="$out/log.txt"
(cd "$out" && "$vyn" "$@") >"$log" 2>&1
status=$?

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
if [ "$status" -ne "$expect_exit" ]; then
    fail "exit status $status, expected $expect_exit"
fi
for text in "${expect_logs[@]+"${expect_logs[@]}"}"; do
    grep -qF -- "$text" "$log" || fail "log lacks: $text"
done
for text in "${reject_logs[@]+"${reject_logs[@]}"}"; do
    if grep -qF -- "$text" "$log"; then
        fail "log has: $text"
    fi
done
for file in "${expect_files[@]+"${expect_files[@]}"}"; do
    [ -e "$out/$file" ] || fail "missing file: $file"
done
if [ "$failed" -ne 0 ]; then
    echo "--- vyn $* (exit $status), log:" >&2
    cat "$log" >&2
    exit 1
fi
exit 0
