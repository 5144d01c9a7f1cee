#!/usr/bin/env bash
# Under the real KWin, as Plasma runs it: kwin_wayland nested in Xvfb, with
# Xwayland for X11 programs (Plasma's Wayland session), or kwin_x11 on Xvfb
# (Plasma's X11 session). KWin itself says, through its scripting over D-Bus,
# where the game's window is and how it is framed: its frame is centred in the
# work area, KWin draws the frame, the window cannot be maximised and KWin
# found its desktop entry; the result box of a race, played with the keyboard,
# is a box for the game window with its frame centred over the game's, and
# modal: after a click on the game window, Return still closes it (KWin's own
# word on modality is reported: KWin 5 has none for a Wayland program's box);
# the game ends with status 0 once KWin closes its window as the title bar's
# close button does.
# Prints one REPORT line of what KWin says; with --report-only it only
# reports (and says FAIL only when the race or the closing cannot be played).
# Skipped (77) when a tool is missing.
# Usage: kwin.sh PROGRAM wayland|x11 session|xcb|wayland [--report-only]
#   SESSION wayland: kwin_wayland nested; x11: kwin_x11.
#   ROUTE session: the game is started as the session starts any program, and
#   Qt picks its platform itself; xcb or wayland: QT_QPA_PLATFORM says which
#   (xcb under the Wayland session is Xwayland).
#   ZANDREL_DATA_DIRS, when set, goes before XDG_DATA_DIRS, so that a staged
#   install's desktop entry is found.
set -u
usage() { echo "usage: $0 PROGRAM wayland|x11 session|xcb|wayland [--report-only]" >&2; exit 2; }
(($# == 3 || $# == 4)) || usage
program=$1 session=$2 route=$3 check=1
[[ ${4:-} == --report-only ]] && check=0
[[ $# == 3 || $check == 0 ]] || usage
[[ $session == wayland || $session == x11 ]] || usage
[[ $route == session || $route == xcb || ($route == wayland && $session == wayland) ]] || usage
here=$(dirname "$0")

kwin=kwin_$session
for tool in Xvfb xdotool dbus-daemon dbus-send "$kwin"; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
[[ $session == x11 ]] || command -v Xwayland >/dev/null || { echo "Xwayland missing"; exit 77; }

# Everything started here carries the scratch home (common.sh ends it): KWin,
# its Xwayland, the bus and what the bus started, the game.
source "$here/common.sh"
use_xvfb 1024x768
export LANG=C.UTF-8
unset LC_ALL
export XDG_DATA_DIRS=${ZANDREL_DATA_DIRS:+$ZANDREL_DATA_DIRS:}${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
# A dark desktop, as many have it.
mkdir -p "$HOME/.config"
printf '[General]\nColorScheme=BreezeDark\n' >"$HOME/.config/kdeglobals"
{ read -r address; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[[ -n ${bus:-} ]] || { echo "FAIL: the session bus did not start"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$address

# KWin draws with Mesa's software renderer; the scripts' print() goes to its
# log.
kwin_log=$scratch/kwin.log
kwin_env=(LIBGL_ALWAYS_SOFTWARE=1 QT_LOGGING_RULES='kwin_scripting.debug=true')
# supported BINARY OPTION...: those options the KWin binary knows (Plasma 6
# dropped some of Plasma 5's).
supported() {
    local help option
    help=$("$1" --help 2>/dev/null)
    for option in "${@:2}"; do grep -q -- "^ *$option\b" <<<"$help" && echo "$option"; done
}
if [[ $session == wayland ]]; then
    # kwin_wayland carries a file capability, which a container may refuse to
    # run; a copy without it runs anywhere.
    binary=$(command -v kwin_wayland)
    if ! "$binary" --version >/dev/null 2>&1; then
        cp "$binary" "$scratch/kwin_wayland"
        binary=$scratch/kwin_wayland
    fi
    # KWin starts this once Wayland and Xwayland are up, with the display
    # names it gives the programs of its session.
    printf '#!/bin/sh\nenv >"%s/session.env.part" && mv "%s/session.env.part" "%s/session.env"\n' \
        "$scratch" "$scratch" "$scratch" >"$scratch/started.sh"
    chmod +x "$scratch/started.sh"
    mapfile -t options < <(supported "$binary" --no-lockscreen --no-global-shortcuts --no-kactivities)
    env "${kwin_env[@]}" "$binary" --xwayland --socket wayland-0 --x11-display "$display" --width 1024 --height 768 \
        "${options[@]}" "$scratch/started.sh" >"$kwin_log" 2>&1 &
else
    binary=$(command -v kwin_x11)
    mapfile -t options < <(supported "$binary" --no-kactivities)
    env "${kwin_env[@]}" "$binary" "${options[@]}" >"$kwin_log" 2>&1 &
fi
kwin_pid=$!
pids+=("$kwin_pid")
version=$("$binary" --version 2>/dev/null | awk '{print $NF; exit}')

# query [CLOSE-ID]: KWin's windows, a line each (fields as kwin_query.js
# prints them, | between), or nothing and status 1 when KWin does not answer
# within 5 s; KWin also closes the window of that internal id. Queries are
# counted in a file, as a query in $(...) runs in a subshell.
echo 0 >"$scratch/queries"
query() {
    local queries
    queries=$(($(cat "$scratch/queries") + 1))
    echo "$queries" >"$scratch/queries"
    local name=kwin_sh_$queries script=$scratch/query$queries.js id
    sed "s/@QUERY@/$queries/; s/@CLOSE@/${1:-none}/" "$here/kwin_query.js" >"$script"
    id=$(dbus-send --session --print-reply=literal --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$script" "string:$name" 2>/dev/null | awk '{print $2}')
    [[ -n $id && $id != -1 ]] || return 1
    # Plasma 6 has the script at /Scripting/ScriptN, Plasma 5 at /N.
    dbus-send --session --print-reply --dest=org.kde.KWin "/Scripting/Script$id" org.kde.kwin.Script.run >/dev/null 2>&1 ||
        dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.run >/dev/null 2>&1 || return 1
    for _ in $(seq 50); do
        grep -aq "kwin\.sh|$queries|end" "$kwin_log" && break
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.unloadScript "string:$name" >/dev/null 2>&1
    grep -aq "kwin\.sh|$queries|end" "$kwin_log" || return 1
    sed -n "s/.*kwin\.sh|$queries|window|//p" "$kwin_log"
}

# KWin is ready once it runs scripts and, on Wayland, has started its session.
for _ in $(seq 150); do
    kill -0 "$kwin_pid" 2>/dev/null || break
    [[ $session == x11 || -s $scratch/session.env ]] && query >/dev/null && { ready=1; break; }
    sleep 0.1
done
if [[ -z ${ready:-} ]]; then
    echo "FAIL: $kwin did not start:"
    grep -av '^js:' "$kwin_log" | tail -n 8
    exit 1
fi

# The game, started as the session starts programs.
game_env=(XDG_SESSION_TYPE="$session" XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE KDE_FULL_SESSION=true
          KDE_SESSION_VERSION="${version%%.*}")
# The displays, and the key to Xwayland, as KWin gives them to its session.
x_env=()
if [[ $session == wayland ]]; then
    while read -r name_value; do x_env+=("$name_value"); done < <(grep -a '^\(\(WAYLAND_\)\?DISPLAY\|XAUTHORITY\)=' "$scratch/session.env")
fi
game_env+=("${x_env[@]}")
[[ $route == session ]] || game_env+=(QT_QPA_PLATFORM="$route")
env "${game_env[@]}" "$program" >"$scratch/game.log" 2>&1 &
game=$!

# field LINE N: the Nth field of a window's line.
field() { cut -d'|' -f"$2" <<<"$1"; }
# game_windows: KWin's windows of the game, a line each.
game_windows() { query | awk -F'|' -v pid="$game" '$2 == pid'; }
# centre_offset "X,Y,W,H" "X,Y,W,H": the first rectangle's centre less the
# second's, "DX,DY".
centre_offset() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        split(a, r, ","); split(b, s, ",")
        printf "%g,%g", r[1] + r[3] / 2 - s[1] - s[3] / 2, r[2] + r[4] / 2 - s[2] - s[4] / 2 }'
}
# within_1 "DX,DY": both at most 1 px off.
within_1() { awk -v d="$1" 'BEGIN { split(d, v, ","); exit !(v[1] <= 1 && v[1] >= -1 && v[2] <= 1 && v[2] >= -1) }'; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
client=none window=none decoration=none maximise=none box=none transient=none modal=none keyboard=none app=none
name=none
status=none

main=
for _ in $(seq 100); do
    main=$(game_windows | head -1)
    [[ -n $main ]] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $main ]]; then
    fail "KWin shows no window of the game"
    tail -n 5 "$scratch/game.log"
else
    # A moment for the game to settle where it goes once framed.
    sleep 1
    main=$(game_windows | head -1)
    main_id=$(field "$main" 1)
    # KWin 6 does not tell its X11 windows from its Wayland ones: the game is
    # an X11 client when the X server shows a window of it.
    client=wayland
    env "${x_env[@]}" xdotool search --onlyvisible --pid "$game" >/dev/null 2>&1 && client=x11
    window=$(centre_offset "$(field "$main" 3)" "$(field "$main" 4)")
    if [[ $(field "$main" 6) == false ]]; then
        decoration=server
    else
        # Without KWin's frame, a frame larger than the fixed client area is
        # the game's own.
        read -r fw fh < <(field "$main" 3 | awk -F, '{print $3, $4}')
        read -r cw ch < <(field "$main" 5 | tr , ' ')
        if [[ $(field "$main" 7) == true ]] || awk -v a="$fw $fh" -v b="$cw $ch" \
            'BEGIN { split(a, f, " "); split(b, c, " "); exit !(f[1] > c[1] || f[2] > c[2]) }'; then
            decoration=client
        fi
    fi
    [[ $(field "$main" 8) == true ]] && maximise=yes || maximise=no
    app=$(field "$main" 12)
    name=$(field "$main" 13-)

    # A bet with the keyboard: the first lane's button has the focus; Space
    # bets on it, Tab walks past the other lanes to 开始, Space starts the race.
    # The nested KWin takes the keys from its window on Xvfb, under the
    # pointer.
    xdotool mousemove 1 1
    xdotool key --delay 150 space Tab Tab Tab Tab space
    boxline=
    for _ in $(seq 150); do
        boxline=$(game_windows | awk -F'|' -v main="$main_id" '$1 != main' | head -1)
        [[ -n $boxline ]] && break
        sleep 0.1
    done
    if [[ -z $boxline ]]; then
        fail "no result box after a bet and 开始"
    else
        sleep 0.5
        boxline=$(game_windows | awk -F'|' -v main="$main_id" '$1 != main' | head -1)
        main=$(game_windows | awk -F'|' -v main="$main_id" '$1 == main')
        box=$(centre_offset "$(field "$boxline" 3)" "$(field "$main" 3)")
        [[ $(field "$boxline" 10) == "$main_id" ]] && transient=yes || transient=no
        [[ $(field "$boxline" 9) == true ]] && modal=yes || modal=no
        box_id=$(field "$boxline" 1)
        # A click on the game window behind the box: the box, being modal,
        # keeps the keyboard, and Return still answers it.
        read -r gx gy gh < <(field "$main" 3 | awk -F, '{printf "%d %d %d\n", $1, $2, $4}')
        xdotool mousemove $((gx + 20)) $((gy + gh - 20)) click 1 mousemove 1 1
        sleep 0.3
        xdotool key Return
        for _ in $(seq 50); do
            game_windows | grep -qF "$box_id|" || { box_id=; break; }
            sleep 0.1
        done
        if [[ -z $box_id ]]; then
            keyboard=box
        else
            keyboard=lost
            ((check)) && fail "after a click on the game window, Return did not close the result box; KWin lists:" \
                $'\n'"$(game_windows)"
        fi
    fi

    # KWin closes the game window as its title bar's close button does.
    query "$main_id" >/dev/null
    for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game" 2>/dev/null; then
        status=running
        fail "the game still runs 5 s after KWin closed its window"
    else
        wait "$game"
        status=$?
        game=
    fi
fi

echo "REPORT $kwin $version route=$route client=$client window=$window decoration=$decoration" \
    "maximise=$maximise box=$box transient=$transient modal=$modal keyboard=$keyboard app=$app name=$name" \
    "status=$status"
((check)) || exit 0
[[ $window != none ]] && ! within_1 "$window" && fail "the window's frame is $window px off the work area's centre"
[[ $decoration == server ]] || fail "KWin does not draw the window's frame (decoration $decoration)"
[[ $maximise == no ]] || fail "KWin lets the fixed-size window be maximised"
if [[ $box != none ]]; then
    within_1 "$box" || fail "the result box's frame is $box px off the game window's centre"
    [[ $transient == yes ]] || fail "the result box is not transient for the game window"
fi
[[ $status == 0 ]] || fail "the game ended with status $status"
# The entry KWin matches the window to, when it can find it.
entry=
IFS=: read -ra dirs <<<"$XDG_DATA_DIRS"
for dir in "${dirs[@]}"; do [[ -f $dir/applications/org.zandrel.Zandrel.desktop ]] && entry=1; done
[[ -z $entry || $app == org.zandrel.Zandrel ]] || fail "KWin matched the window to the entry '$app', not org.zandrel.Zandrel"
((failures == 0))
