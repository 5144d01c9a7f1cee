#!/usr/bin/env bash
# The command line, with no display: --help and --version answer on standard
# output and exit 0 without opening a window; -platform NAME is Qt's; every
# other argument, Qt's other options included, is ignored.
# Usage: command_line.sh PROGRAM VERSION
set -u
program=$1
version=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# No DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM: a window cannot open.
run() { env -i PATH=/usr/bin:/bin HOME="${HOME:-/tmp}" timeout 20 "$program" "$@"; }
source "$(dirname "$0")/common.sh"
errors=$scratch/errors

# arguments | expected standard output (first line)
answers=(
    "--version|Zandrel $version"
    "--help|Usage: zandrel [--help | --version] [-platform NAME]"
    "-qwindowtitle X --version|Zandrel $version"
    "-platform offscreen --version|Zandrel $version"
    "--help --version|Usage: zandrel [--help | --version] [-platform NAME]"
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
for topic in "no arguments of its own" "-platform NAME" "Tab" "Space" "Exit status"; do
    [[ $help == *"$topic"* ]] || fail "--help does not mention '$topic'"
done

# An answer that cannot be written is an error.
run --version >/dev/full 2>/dev/null && fail "--version into a full disk exited 0"

# Were Qt to read these, it would load a style sheet and place the window
# itself; ignored, the program finds no display and ends at once. A platform
# named on the command line is Qt's, the last one given, even an unknown one.
# arguments | what the program says
outcomes=(
    "-stylesheet /nonexistent -geometry 10x10+0+0 -reverse|cannot open a display"
    "-platform nosuch|platform plugin \"nosuch\""
    "-platform xcb --platform nosuch|platform plugin \"nosuch\""
    "-platform|cannot open a display"
)
for case in "${outcomes[@]}"; do
    IFS=' ' read -r -a arguments <<<"${case%%|*}"
    output=$(run "${arguments[@]}" 2>&1)
    status=$?
    [[ $status -eq 1 && $output == *"${case#*|}"* ]] || fail "${arguments[*]}: status $status, output '$output'"
done
# The player's QT_QPA_PLATFORM is Qt's too.
output=$(env -i PATH=/usr/bin:/bin HOME="${HOME:-/tmp}" QT_QPA_PLATFORM=nosuch timeout 20 "$program" 2>&1)
[[ $output == *'platform plugin "nosuch"'* ]] || fail "QT_QPA_PLATFORM=nosuch: output '$output'"

((failures == 0)) && echo "command line answered as documented"
((failures == 0))
