#!/usr/bin/env bash
# A start-up failure says what failed: a missing display (X11 or Wayland) in
# one plain line, anything else in Qt's own words; always status 1, never an
# abort or a core dump.
set -u
program=$1
failures=0
source "$(dirname "$0")/common.sh"

# check NAME EXPECTED-TEXT ONE-LINE(yes|no) [VAR=VALUE...]
check() {
    local name=$1 expected=$2 one_line=$3
    shift 3
    local output status
    # A display that unexpectedly answers would keep the game open: the timeout
    # ends it, and the check fails on its status.
    output=$(env -i PATH=/usr/bin:/bin HOME="${HOME:-/tmp}" "$@" timeout 20 "$program" 2>&1)
    status=$?
    local lines
    lines=$(printf '%s\n' "$output" | wc -l)
    if [[ $status -ne 1 || $output != *"$expected"* || ($one_line == yes && $lines -ne 1) ||
          ($one_line == no && $output == *"cannot open a display"*) ]]; then
        echo "FAIL $name: status $status, output:"
        printf '%s\n' "$output"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check "no display at all" "cannot open a display" yes
check "unknown platform plug-in" 'Could not find the Qt platform plugin "nosuch"' no QT_QPA_PLATFORM=nosuch
check "no Wayland compositor" "cannot open a display" yes QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=/nonexistent
# A display that no other server can take, as a server of the test's own holds
# it, and that refuses the game: asked over TCP, where that server does not
# listen, so the refusal comes from the system, with no words of the server's.
if ! command -v Xvfb >/dev/null; then
    echo "skip X display refused: Xvfb missing"
elif start_xvfb 64x64; then
    check "X display refused" "cannot open a display" yes QT_QPA_PLATFORM=xcb DISPLAY="localhost$display"
else
    failures=$((failures + 1))
fi
exit $((failures > 0))
