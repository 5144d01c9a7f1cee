#!/usr/bin/env bash
# The command line, with no display: --help and --version answer on standard
# output and exit 0 without opening a window; every other argument, Qt's own
# options included, is ignored.
# Usage: command_line.sh PROGRAM VERSION
set -u
program=$1
version=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# No DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM: a window cannot open.
run() { env -i PATH=/usr/bin:/bin HOME="${HOME:-/tmp}" timeout 20 "$program" "$@"; }
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# arguments | expected standard output (first line)
answers=(
    "--version|Zandrel $version"
    "--help|Usage: zandrel [--help | --version]"
    "-qwindowtitle X --version|Zandrel $version"
    "--help --version|Usage: zandrel [--help | --version]"
    "--version --help|Zandrel $version"
)
for case in "${answers[@]}"; do
    IFS=' ' read -r -a arguments <<<"${case%%|*}"
    expected=${case#*|}
    output=$(run "${arguments[@]}" 2>"$errors")
    status=$?
    [[ $status -eq 0 ]] || fail "${arguments[*]}: status $status"
    [[ $(head -n 1 <<<"$output") == "$expected" ]] || fail "${arguments[*]}: printed '$output'"
    [[ ! -s $errors ]] || fail "${arguments[*]}: wrote to standard error: $(cat "$errors")"
done

help=$(run --help)
for topic in "takes no arguments" "Tab" "Space" "Exit status"; do
    [[ $help == *"$topic"* ]] || fail "--help does not mention '$topic'"
done

# An answer that cannot be written is an error.
run --version >/dev/full 2>/dev/null && fail "--version into a full disk exited 0"

# Were Qt to read these, it would run offscreen (and never end) or load a
# style sheet; ignored, the program finds no display and ends at once.
for arguments in "-platform offscreen" "-stylesheet /nonexistent -geometry 10x10+0+0 -reverse"; do
    # shellcheck disable=SC2086
    output=$(run $arguments 2>&1)
    status=$?
    [[ $status -eq 1 && $output == *"cannot open a display"* ]] ||
        fail "$arguments: status $status, output '$output'"
done

((failures == 0)) && echo "command line answered as documented"
((failures == 0))
