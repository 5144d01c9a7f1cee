#!/usr/bin/env bash
# The game on a real GNOME desktop: GNOME Shell, nested in an Xvfb, with its
# Xwayland, a system bus and a session bus of its own and the dark style. The
# game starts as a GNOME Wayland session starts a program, by one of three
# routes: `session` (Qt picks its platform itself), `xcb` (QT_QPA_PLATFORM=xcb,
# through Xwayland) or `wayland` (QT_QPA_PLATFORM=wayland). What is checked is
# GNOME Shell's own account of the windows, asked through its Eval method
# (which answers only in unsafe mode):
#   - the window's frame is centred on the work area (within 1 px), drawn by
#     GNOME Shell, or by the game where GNOME Shell draws none (Wayland
#     clients), and GNOME Shell offers no maximising;
#   - a bet and 开始, pressed on the keyboard, show the result box, its frame
#     centred over the window's (within 1 px), transient for the window and
#     modal to it: after a click on the window behind it, Return still
#     answers it;
#   - closing the window as its title bar does ends the game with status 0;
#   - when GNOME Shell finds the desktop entry org.zandrel.Zandrel.desktop, it
#     counts the window as that application's, named Zandrel.
# The routes that offer the game an X display wait first until GNOME Shell
# manages its Xwayland. Where GNOME Shell gives its X11 display up, the xcb
# route is skipped (77), saying why, and so is the session route where the
# game takes X11 there (as with a Qt before 6.8) and so shows no window.
# Prints one REPORT line with what it measured; with --report-only it checks
# nothing. Skipped (77) when a tool is missing. Under autopkgtest, a failure
# keeps what GNOME Shell (with its Xwayland) and the game said among the
# test's artifacts.
# Usage: gnome_shell.sh PROGRAM session|xcb|wayland [--report-only]
# ZANDREL_DATA_DIRS, when set, is put first in XDG_DATA_DIRS, so that GNOME
# Shell finds the desktop entry and icon of a staged install.
set -u
program=${1:?usage: gnome_shell.sh PROGRAM session|xcb|wayland [--report-only]}
route=${2:-}
report_only=0
[[ ${3:-} == --report-only ]] && report_only=1
case $route in
    session | xcb | wayland) ;;
    *) echo "usage: gnome_shell.sh PROGRAM session|xcb|wayland [--report-only]"; exit 2 ;;
esac
for tool in gnome-shell Xvfb Xwayland xdotool dbus-daemon gdbus gsettings; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done

here=$(dirname "$0")
artifacts=gnome_shell-$route
source "$here/gnome_session.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# GLib takes a desktop entry only when the program its Exec names is on the
# PATH: the program tested is the one the entry runs.
program=$(realpath "$program")
PATH=$(dirname "$program"):$PATH
start_session
start_shell
x11_given_up=0
if [[ $route != wayland ]]; then
    wait_for_x11
    case $? in
    0) ;;
    1)
        if [[ $route == xcb ]]; then
            echo "skipped: the game cannot show through Xwayland here: $x11_problem"
            exit 77
        fi
        echo "the game is checked only where it comes up on Wayland: $x11_problem"
        x11_given_up=1 ;;
    *)
        fail "$x11_problem"
        shell_log
        exit 1 ;;
    esac
fi
style=$(shell_eval "new imports.gi.Gio.Settings({schema_id: 'org.gnome.desktop.interface'}).get_string('color-scheme')")
[[ $style == prefer-dark ]] || fail "GNOME Shell reads the style '$style', not prefer-dark:
$(sed 's/^/  /' "$scratch/gsettings.log")"

# The game, started as the session starts programs.
(
    game_environment "$route"
    exec "$program"
) >"$scratch/game.log" 2>&1 &
game=$!

# JavaScript for Eval: the game's windows, as GNOME Shell sees them.
js_prelude="const {Meta, Shell} = imports.gi;
const windows = global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === $game);
const centre = r => [r.x + r.width / 2, r.y + r.height / 2];
const offset = (r, s) => { const [a, b] = centre(r), [c, d] = centre(s); return (a - c) + ',' + (b - d); };"

# The game window: the first of the game's windows titled Zandrel, measured
# once it stays put.
window_js="(() => { $js_prelude
const w = windows.find(w => w.get_title() === 'Zandrel');
if (!w) return '';
const frame = w.get_frame_rect();
const area = global.workspace_manager.get_active_workspace().get_work_area_for_monitor(w.get_monitor());
const client = w.frame_rect_to_client_rect(frame);
const app = Shell.WindowTracker.get_default().get_window_app(w);
return [w.get_stable_sequence(),
    w.get_client_type() === Meta.WindowClientType.X11 ? 'x11' : 'wayland',
    offset(frame, area),
    client.width < frame.width || client.height < frame.height ? 'server' : 'client',
    w.can_maximize() ? 'yes' : 'no',
    app ? app.get_id().split(' ').join('_') : 'none',
    app ? app.get_name().split(' ').join('_') : 'none',
    Shell.AppSystem.get_default().lookup_app('org.zandrel.Zandrel.desktop') ? 'yes' : 'no',
    frame.x + ':' + frame.y + ':' + frame.width + ':' + frame.height].join(' ');
})()"
# settled JS: whether what the expression gives, into measured, is something
# and the same as the last time (or the game has ended).
measured="" last=""
settled() {
    kill -0 "$game" 2>/dev/null || { measured=""; return 0; }
    last=$measured
    measured=$(shell_eval "$1")
    [[ -n $measured && $measured == "$last" ]]
}
poll 15 settled "$window_js"
if [[ -z $measured ]] && ((x11_given_up)); then
    echo "skipped: the game took X11 and so showed no window within 15 s: $x11_problem"
    exit 77
fi
if [[ -z $measured ]]; then
    fail "GNOME Shell shows no window of the game's titled Zandrel within 15 s; the game said:"
    sed 's/^/  /' "$scratch/game.log" | tail -n 10
    echo "GNOME Shell said:"
    shell_log
    exit 1
fi
read -r sequence client window decoration maximise app name findable _ <<<"$measured"

# A bet and 开始 on the keyboard: the window is focused as a click would; at
# the start the keyboard is on the first bet button, Space takes the bet, Tab
# passes the three other bet buttons on to 开始 and Space presses it. The keys
# go to GNOME Shell's nested output on the Xvfb.
find_js="windows.find(w => w.get_stable_sequence() === $sequence)"
shell_eval "(() => { $js_prelude const w = $find_js; w.activate(global.get_current_time()); return ''; })()" >/dev/null
focused() { [[ $(shell_eval "(() => { $js_prelude return global.display.focus_window === $find_js ? 'yes' : 'no'; })()") == yes ]]; }
poll 5 focused || fail "GNOME Shell did not focus the game window"
output=$(xdotool search --onlyvisible --name '.' 2>/dev/null | head -1)
[[ -n $output ]] && xdotool windowfocus --sync "$output" 2>/dev/null
xdotool key --delay 150 space Tab Tab Tab Tab space

# The result box: another window of the game's.
box_js="(() => { $js_prelude
const w = $find_js;
const box = windows.find(b => b !== w);
if (!w || !box) return '';
return [box.get_stable_sequence(), offset(box.get_frame_rect(), w.get_frame_rect()),
    box.get_transient_for() === w ? 'yes' : 'no',
    box.get_window_type() === Meta.WindowType.MODAL_DIALOG || box.is_attached_dialog() ? 'yes' : 'no'].join(' ');
})()"
measured="" last=""
poll 15 settled "$box_js"
box=none transient=no modal=no keyboard=none
if [[ -z $measured ]]; then
    fail "no result box within 15 s of a bet and 开始 on the keyboard"
else
    read -r box_sequence box transient modal <<<"$measured"
    # A click on the window behind the box, near its bottom-left corner (on
    # the Xvfb, GNOME Shell's output starts where its nested window does):
    # the box, being modal, keeps the keyboard, and Return still answers it.
    read -r fx fy fh < <(shell_eval "(() => { $js_prelude const r = $find_js.get_frame_rect(); return [r.x, r.y, r.height].join(' '); })()")
    eval "$(xdotool getwindowgeometry --shell "$output" 2>/dev/null | grep '^[XY]=')"
    xdotool mousemove $((${X:-0} + ${fx:-0} + 20)) $((${Y:-0} + ${fy:-0} + ${fh:-40} - 20)) click 1
    sleep 0.3
    xdotool key Return
    box_gone() { [[ $(shell_eval "(() => { $js_prelude return windows.some(b => b.get_stable_sequence() === $box_sequence) ? 'open' : 'gone'; })()") == gone ]]; }
    if poll 5 box_gone; then
        keyboard=box
    else
        keyboard=lost
        ((report_only)) || fail "after a click on the window behind it, Return did not answer the result box"
    fi
fi

# Closed through its title bar (as GNOME Shell's close button does), the game
# ends at once.
shell_eval "(() => { $js_prelude const w = $find_js; if (w) w.delete(global.get_current_time()); return ''; })()" >/dev/null
game_ended() { ! kill -0 "$game" 2>/dev/null; }
# (Closing may take the test past its 50 s; the game gets its 5 s still.)
give_up=$((SECONDS + 5))
if ! poll 5 game_ended; then
    status=running
else
    wait "$game"
    status=$?
fi

echo "REPORT gnome-shell $version route=$route client=$client window=$window decoration=$decoration" \
    "maximise=$maximise box=$box transient=$transient modal=$modal keyboard=$keyboard app=$app name=$name" \
    "status=$status"

((report_only)) && exit 0
# within_1 "DX,DY": whether both are at most 1 px off.
within_1() { awk -F, '{ exit !($1 >= -1 && $1 <= 1 && $2 >= -1 && $2 <= 1) }' <<<"$1"; }
within_1 "$window" || fail "the window's frame is $window px off the work area's centre"
# GNOME Shell draws no frame for a Wayland client (mutter offers no
# server-side decorations to Wayland clients): only there the game draws its own.
[[ $decoration == server || $client == wayland ]] || fail "GNOME Shell draws no frame for the X11 window"
[[ $maximise == no ]] || fail "GNOME Shell offers to maximise the fixed-size window"
if [[ $box != none ]]; then
    within_1 "$box" || fail "the result box's frame is $box px off the window's centre"
    [[ $transient == yes ]] || fail "the result box is not transient for the window"
    [[ $modal == yes ]] || fail "the result box is not a modal dialog of the window"
fi
if [[ $status == running ]]; then
    fail "the game still ran 5 s after its window was closed through its title bar"
else
    ((status == 0)) || fail "closed through its title bar, the game ended with status $status"
fi
if [[ $findable == yes ]]; then
    [[ $app == org.zandrel.Zandrel.desktop ]] || fail "GNOME Shell counts the window as $app's, not org.zandrel.Zandrel.desktop's"
    [[ $name == Zandrel ]] || fail "GNOME Shell names the application $name, not Zandrel"
fi
((failures == 0))
