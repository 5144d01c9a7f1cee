#!/usr/bin/env bash
# With no display to open, the program says so in one line and exits with 1:
# no abort, no core dump, no screenful of Qt messages.
set -u
program=$1
output=$(env -i PATH=/usr/bin:/bin HOME="${HOME:-/tmp}" "$program" 2>&1)
status=$?
echo "status: $status"
echo "output: $output"
[[ $status -eq 1 ]] || { echo "expected status 1"; exit 1; }
[[ $(printf '%s\n' "$output" | wc -l) -eq 1 ]] || { echo "expected exactly one line"; exit 1; }
[[ $output == *"cannot open a display"* ]] || { echo "expected the reason"; exit 1; }
