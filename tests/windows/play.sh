#!/usr/bin/env bash
# A player's first game on Windows: zandrel.exe under Wine, on Xvfb with
# openbox and real input, its frame drawn by Windows itself (Wine's own, as on
# Windows). The window stands centred on the screen with a 506 x 286 client
# area; a bet on lane 2 and 开始 end in the result box while the purse still
# reads 40, with lane 3 ahead at the finish, as on the free desktops (the same
# draws, the same clicks, the same winner); Enter answers the box and the purse
# reads 30; Reset lines the runners up on the start line; Exit answered No
# leaves the game, answered Yes ends it with status 0; started again, its
# title bar's close button ends it at once with status 0. The game writes
# nothing into the Wine prefix. Skipped (77) when a tool is missing.
# Usage: play.sh WINE-PREFIX PROGRAM (a prefix of its own: it ends its server)
set -u
prefix=$1 program=$2
for tool in wine Xvfb openbox xdotool xwininfo xprop xmessage tesseract; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "python3-pil missing"; exit 77; }
here=$(dirname "$0")

source "$here/../desktop/common.sh"
source "$here/../desktop/openbox.sh"
source "$here/prefix.sh"
use_prefix "$prefix"
# At exit the prefix's server is ended, and with it every program in the prefix.
end_wine() { wineserver -k 2>/dev/null; }
at_exit+=(end_wine)
start_xvfb 1024x768 || exit 1
export DISPLAY=$display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start_openbox || exit 1
# Windows draws a window's frame itself; so does Wine, told not to leave it to
# the X window manager.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
wineserver -w

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# What the prefix holds: every file but the registry's with its time and
# size, and the registry's keys and values. Left out, as Wine's own
# bookkeeping: it writes the registry out anew whenever its server ends, with
# each key's time; its display driver records its date at every start; and
# the first time in a prefix that Qt asks for the monitors and the network
# (read-only calls on Windows), Wine's setup API rewrites the display and
# monitor classes' keys (Wine 10 respelling its monitor's device instance in
# capitals) and its network stack drops the NetworkCards key.
prefix_state() {
    find "$prefix" -path "$prefix/dosdevices" -prune -o -type f ! -name '*.reg' -printf '%p %T@ %s\n' | sort
    sed -E 's/^(\[.*\]) [0-9]+$/\1/; /^#time=/d; /^"DriverDate(Data)?"=/d; /^@="(Display adapters|Monitors)"$/d
            /^"DeviceInstance"="DISPLAY\\\\/d
            /^\[.*\\NetworkCards\]$/,/^$/d' "$prefix"/*.reg
}
visible_seconds=30 # Wine's first start in a prefix is slow
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                      /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'; }
# click X Y: a real click at the client area's point (X, Y).
click() { xdotool mousemove "$((cx + $1))" "$((cy + $2))" click 1; sleep 0.3; }
see() { /usr/bin/python3 "$here/screen.py" "$1" $frame; }
within1() { (( $1 - $2 <= 1 && $2 - $1 <= 1 )); }
# ended: waits up to 10 s for the game to end; sets status.
ended() {
    for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game" 2>/dev/null; then status=timeout; return 1; fi
    wait "$game"
    status=$?
    game=
}

before=$(prefix_state)
wine "$program" &
game=$!
main=$(visible Zandrel)
[[ -n $main ]] || { fail "no window titled Zandrel"; exit 1; }
sleep 1 # drawn
frame=$(geometry "$main")
read -r x y w h <<<"$frame"
read -r cx cy cw ch <<<"$(see client)"
echo "window: frame ${w}x$h at $x,$y; client area ${cw}x$ch at $cx,$cy"
[[ ${cw}x$ch == 506x286 ]] || fail "the client area is ${cw}x$ch, not 506x286"
within1 $((2 * x + w)) 1024 && within1 $((2 * y + h)) 768 ||
    fail "the frame's centre stands at ($((2 * x + w))/2, $((2 * y + h))/2), not the screen's (512, 384)"
purse=$(see purse)
[[ $purse == 40 ]] || fail "the purse reads '$purse' at start, not 40"

click 16 72   # the bet on lane 2
click 340 204 # 开始
box=$(visible Zandrel "$main")
[[ -n $box ]] || { fail "no result box"; exit 1; }
sleep 0.5
read -r bx by bw bh <<<"$(geometry "$box")"
echo "result box: ${bw}x$bh at $bx,$by"
within1 $((2 * bx + bw)) $((2 * x + w)) && within1 $((2 * by + bh)) $((2 * y + h)) ||
    fail "the result box is not centred on the window"
read -r -a edges <<<"$(see runners)"
echo "runners' right edges: ${edges[*]}"
lead=0
for lane in 1 2 3 4; do ((edges[lane - 1] > edges[lead])) && lead=$((lane - 1)); done
((lead == 2)) || fail "lane $((lead + 1)) is ahead at the finish, not lane 3"
purse=$(see purse)
[[ $purse == 40 ]] || fail "the purse reads '$purse' while the result box is open, not 40"
xdotool key Return
sleep 0.5
[[ -z $(xdotool search --onlyvisible --name '^Zandrel$' | grep -vx "$main") ]] || fail "Enter left the result box open"
purse=$(see purse)
echo "purse after the box: $purse"
[[ $purse == 30 ]] || fail "the purse reads '$purse' after the lost race, not 30"

click 428 204 # 复位
read -r -a edges <<<"$(see runners)"
echo "runners' right edges after 复位: ${edges[*]}"
for lane in 1 2 3 4; do
    within1 "${edges[lane - 1]}" "${edges[0]}" && ((edges[lane - 1] <= 97)) ||
        fail "after 复位, lane $lane's runner is not on the start line"
done

click 428 252 # 退出
question=$(visible 退出)
[[ -n $question ]] || { fail "退出 asked nothing"; exit 1; }
xdotool key Escape # 否
sleep 0.5
kill -0 "$game" 2>/dev/null && [[ -n $(visible Zandrel) ]] || fail "退出 answered 否 ended the game"
click 428 252
question=$(visible 退出)
xdotool key Return # 是
ended && echo "退出 answered 是: exit status $status"
[[ $status == 0 ]] || fail "退出 answered 是 ended the game with status $status"

# The title bar's close button, at its right end.
wine "$program" &
game=$!
main=$(visible Zandrel)
[[ -n $main ]] || { fail "no window after a second start"; exit 1; }
sleep 1
read -r x y w h <<<"$(geometry "$main")"
xdotool mousemove "$((x + w - 12))" "$((y + (cy - y) / 2))" click 1
ended && echo "closed through the title bar: exit status $status"
[[ $status == 0 ]] || fail "closing through the title bar ended the game with status $status"

wineserver -w
after=$(prefix_state)
[[ $before == "$after" ]] || { fail "the game wrote into the Wine prefix:"; diff <(echo "$before") <(echo "$after") | head; }

((failures == 0)) && echo "played a game as a player would"
((failures == 0))
