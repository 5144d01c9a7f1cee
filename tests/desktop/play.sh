#!/usr/bin/env bash
# A player's first race on a desktop: Xvfb, openbox and a session bus with
# the accessibility bus, as a desktop session has them. The window maps with
# the title Zandrel and a 506 x 286 client area; a bet and 开始, clicked with
# real input, end in the result box while the purse still reads 40; answering
# the box settles the purse (60 after 你赢了 !, 30 after 你输了!), read as a
# screen reader reads it; closing the window ends the program at once, with
# status 0. Skipped (77) when a tool is missing.
# Usage: play.sh PROGRAM
set -u
program=$1
for tool in Xvfb openbox xdotool xwininfo xprop xmessage dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
# Debian's own Python, which pyatspi is packaged for.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi missing"; exit 77; }
here=$(dirname "$0")

source "$here/common.sh"
source "$here/openbox.sh"
use_xvfb 1024x768
export LC_ALL=C.UTF-8
start_openbox || exit 1
{ read -r address; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[[ -n ${bus:-} ]] || { echo "FAIL: the session bus did not start"; exit 1; }
pids+=("$bus")
export DBUS_SESSION_BUS_ADDRESS=$address

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# reads PATTERN...: waits up to 10 s until what a screen reader finds of the
# game (a line per object: role, name and description, tab-separated) matches
# each extended regular expression given; says what it found instead when it
# does not.
tree=$scratch/tree
reads() {
    local line found
    for _ in $(seq 50); do
        timeout 10 "$here/accessible_tree.py" Zandrel >"$tree" 2>/dev/null
        found=1
        for line in "$@"; do grep -qE -- "$line" "$tree" || { found=0; break; }; done
        ((found)) && return 0
        sleep 0.2
    done
    echo "a screen reader finds, instead of '$line':"
    sed 's/^/  /' "$tree"
    return 1
}

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
game=$!
window=$(visible Zandrel)
[[ -n $window ]] || { fail "no window titled Zandrel"; exit 1; }
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h}')
echo "window: Zandrel, $size"
[[ $size == 506x286 ]] || fail "the window's client area is $size, not 506x286"
reads $'^label\t40\t' || fail "the purse does not read 40 at start"

# Bet on lane 2, then 开始: the race runs to its end and the result box shows.
xdotool mousemove --window "$window" 16 72 click 1
sleep 0.3
xdotool mousemove --window "$window" 340 204 click 1
box=$(visible Zandrel "$window")
[[ -n $box ]] || { fail "no result box"; exit 1; }
reads '你赢了 !|你输了!' || { fail "the result box tells neither 你赢了 ! nor 你输了!"; exit 1; }
if grep -q '你赢了 !' "$tree"; then result=won purse=60; else result=lost purse=30; fi
echo "result box: the bet $result"
grep -q $'^label\t40\t' "$tree" || fail "the purse changed before the result box was answered"

xdotool key Return # the box's only button has the focus
reads $'^label\t'"$purse"$'\t' && echo "purse: $purse" || fail "after the box, the purse does not read $purse"

# Closing the window ends the game at once, asking nothing.
xdotool windowactivate --sync "$window"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
    fail "the game still runs 10 s after its window was closed"
else
    wait "$game"
    status=$?
    echo "closed: exit status $status"
    ((status == 0)) || fail "the game ended with status $status"
fi
game=

((failures == 0)) && echo "played a race as a player would"
((failures == 0))
