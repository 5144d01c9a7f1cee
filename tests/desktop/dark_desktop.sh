#!/usr/bin/env bash
# The real program on a desktop whose theme hands Qt a dark palette: Qt's GTK
# platform theme with Adwaita's dark variant and with high contrast inverse,
# and, as bad input, a platform theme that does not exist. For
# each, the window is photographed as started, with lane 2 backed, with the
# keyboard focus on lane 3's button and on 复位, and window_contrast measures
# every text and line, the checked mark and the focus; one row each is
# printed. Skipped (77) without Xvfb, xdotool or Qt's GTK platform theme.
set -u
program=$1
contrast=$2
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done

source "$(dirname "$0")/common.sh"
use_xvfb 1024x768
unset QT_STYLE_OVERRIDE
# The measuring tool starts Qt, and through it GTK, which leave allocations
# behind at exit that LeakSanitizer would count against it in a sanitized
# build; the game itself is ended by a signal and checked by the other tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
[[ -e $("$contrast" plugins)/platformthemes/libqgtk3.so ]] || { echo "Qt's GTK platform theme missing"; exit 77; }

failures=0
echo "| desktop | palette it gives Qt | purse | 赌金： | caption | line | greyed 开始 | checked mark | bet focus | button focus |"
# look NAME EXPECTED(dark|light|any) [VAR=VALUE...]: the game started with
# those settings, photographed in its four states and measured.
look() {
    local name=$1 expected=$2
    shift 2
    local palette shot=$scratch/${name// /-}
    palette=$(env "$@" "$contrast" grab 0 "$scratch/root.png" 2>/dev/null)
    # From Qt 6.5 on a dark theme must also give Qt the dark colour scheme,
    # which changes nothing on the window either.
    if [[ $expected != any && ($palette != $expected* || ($palette == *scheme* && $palette != *"scheme $expected")) ]]; then
        echo "FAIL $name: the desktop's palette is not $expected: $palette"
        failures=$((failures + 1))
        return
    fi
    env "$@" "$program" >"$shot.log" 2>&1 &
    game=$!
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name '^Zandrel$' 2>/dev/null | head -1)
        [[ -n $id ]] && break
        sleep 0.1
    done
    if [[ -z $id ]]; then
        echo "FAIL $name: no game window; the program said:"
        cat "$shot.log"
        failures=$((failures + 1))
        end_game
        return
    fi
    # No window manager: the window is given the keyboard directly.
    timeout 5 xdotool windowfocus --sync "$id"
    sleep 0.5
    snap initial
    xdotool mousemove --window "$id" 16 72 click 1 mousemove --window "$id" 250 150 # lane 2's button, then away
    snap checked
    xdotool key Tab
    snap bet-focused
    xdotool key Tab Tab Tab
    snap button-focused
    local row
    row=$("$contrast" measure "$shot-initial.png" "$shot-checked.png" "$shot-bet-focused.png" "$shot-button-focused.png")
    local status=$?
    echo "| $name | ${palette:-?} $(head -1 <<<"$row")"
    if ((status != 0)) || ! kill -0 "$game" 2>/dev/null; then
        tail -n +2 <<<"$row" | sed "s/^/  $name: /"
        kill -0 "$game" 2>/dev/null || echo "FAIL $name: the program ended; it said: $(cat "$shot.log")"
        failures=$((failures + 1))
    fi
    end_game
}
# snap STATE: the game window now, as $shot-STATE.png, once it has redrawn.
snap() {
    sleep 0.3
    "$contrast" grab "$id" "$shot-$1.png" >/dev/null
}
end_game() {
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    game=
}

look "GTK Adwaita:dark" dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
# Qt 6.8 reads GTK's own colours: white on near-black. Qt 6.4 reads only
# whether the theme's name says dark, and so takes this one for a light one.
look "GTK HighContrastInverse" any QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=HighContrastInverse
look "no such platform theme" any QT_QPA_PLATFORMTHEME=nosuch
exit $((failures > 0))
