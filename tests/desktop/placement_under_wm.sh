#!/usr/bin/env bash
# Under a real window manager (openbox on Xvfb), at scales 1, 1.5 and 2: the
# game window's frame is centred on the screen, and each box (a result box,
# the exit question) is at least 260 logical px wide and has its frame centred
# over the game window's frame. Prints what it measured. Skipped (77) without Xvfb, openbox, xdotool or
# x11-utils.
set -u
program=$1
for tool in Xvfb openbox xdotool xwininfo xprop xmessage; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done

source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/openbox.sh"
use_xvfb 1280x1024
# xdotool matches a Chinese title such as 退出 only in a UTF-8 locale; C.UTF-8
# is on every Debian system.
export LC_ALL=C.UTF-8

start_openbox || exit 1

# frame ID: "left top width height" of the window with its frame.
frame() {
    local x y w h l r t b
    x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $NF}')
    y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $NF}')
    w=$(xwininfo -id "$1" | awk '/Width:/ {print $NF}')
    h=$(xwininfo -id "$1" | awk '/Height:/ {print $NF}')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
failures=0
# centred WHAT "l t w h" CX2 CY2: the frame's doubled centre is within 1 px
# (2 half-pixels) of the doubled centre given.
centred() {
    local what=$1 cx2=$3 cy2=$4
    read -r l t w h <<<"$2"
    local dx=$((2 * l + w - cx2)) dy=$((2 * t + h - cy2))
    echo "$what frame: ${w}x${h} at $l,$t; off centre by $((dx))/2, $((dy))/2 px"
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) || { echo "FAIL: $what is not centred"; failures=$((failures + 1)); }
}
# wide WHAT WIDTH: at least 260 logical pixels, that is 260 times the scale
# (given doubled, in scale2) in the screen's pixels.
wide() {
    echo "$1 client width: $2"
    ((2 * $2 >= 260 * scale2)) || { echo "FAIL: $1 is narrower than 260 logical px"; failures=$((failures + 1)); }
}
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')

# place SCALE2 [VAR=VALUE...]: the game, started with those settings, whose
# logical pixels are SCALE2 / 2 of the screen's; its window, a result box and
# the exit question, each checked; the game is then ended.
place() {
    scale2=$1
    shift
    echo "-- $((scale2 / 2)).$((scale2 % 2 * 5))x${*:+ ($*)}"
    # at X Y: a point of the game window given in logical pixels, on the screen.
    at() { echo "$((gx + $1 * scale2 / 2)) $((gy + $2 * scale2 / 2))"; }
    env "$@" "$program" >/dev/null 2>&1 &
    game=$!

    local window box
    window=$(visible Zandrel)
    [[ -n $window ]] || { echo "FAIL: no game window"; failures=$((failures + 1)); end_game; return; }
    sleep 0.5
    local game_frame gl gt gw gh gx gy
    game_frame=$(frame "$window")
    centred "game window" "$game_frame" "$screen_w" "$screen_h"
    read -r gl gt gw gh <<<"$game_frame"
    gx=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
    gy=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')

    # Bet on lane 2, start: the result box.
    xdotool mousemove $(at 16 72) click 1
    sleep 0.3
    xdotool mousemove $(at 340 204) click 1
    box=$(visible Zandrel "$window")
    [[ -n $box ]] || { echo "FAIL: no result box"; failures=$((failures + 1)); end_game; return; }
    wide "result box" "$(xwininfo -id "$box" | awk '/Width:/ {print $NF}')"
    centred "result box" "$(frame "$box")" $((2 * gl + gw)) $((2 * gt + gh))
    xdotool key Return # the box has the focus
    xdotool mousemove $(at 440 252) click 1
    box=$(visible 退出)
    [[ -n $box ]] || { echo "FAIL: no exit question"; failures=$((failures + 1)); end_game; return; }
    wide "exit question" "$(xwininfo -id "$box" | awk '/Width:/ {print $NF}')"
    centred "exit question" "$(frame "$box")" $((2 * gl + gw)) $((2 * gt + gh))
    xdotool key Return # its default answer ends the game
    for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    end_game
}
# end_game: the game of this setting ends, whatever state it is in.
end_game() {
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    game=
}

# The scales a desktop sets: none, a fractional one, and double size; each
# moves the window manager's frame, counted in screen pixels, against the
# program's logical ones.
place 2
place 3 QT_SCALE_FACTOR=1.5
place 4 QT_SCALE_FACTOR=2
exit $((failures > 0))
