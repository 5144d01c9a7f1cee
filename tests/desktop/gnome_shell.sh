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
#     modal to it; Return answers it;
#   - closing the window as its title bar does ends the game with status 0;
#   - when GNOME Shell finds the desktop entry org.zandrel.Zandrel.desktop, it
#     counts the window as that application's, named Zandrel.
# Prints one REPORT line with what it measured; with --report-only it checks
# nothing. Skipped (77) when a tool is missing.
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

# GNOME Shell stands in for logind itself where no systemd runs (no
# /run/systemd/seats). Where systemd runs, the test runs in a mount namespace
# of its own, with an empty /run/systemd: the machine's logind is no part of
# the nested desktop.
if [[ -e /run/systemd/seats && -z ${zandrel_private_run_systemd:-} ]]; then
    namespace=(unshare --mount --propagation private)
    ((EUID == 0)) || namespace+=(--map-root-user)
    "${namespace[@]}" true 2>/dev/null || { echo "unshare cannot make a mount namespace"; exit 77; }
    zandrel_private_run_systemd=1 exec "${namespace[@]}" \
        bash -c 'mount -t tmpfs -o mode=755 tmpfs /run/systemd && exec "$0" "$@"' "$0" "$@"
fi

here=$(dirname "$0")
scratch=$(mktemp -d)
mkdir -m 700 "$scratch/home" "$scratch/run"
source "$here/xvfb.sh"
pids=()
# ours: the processes with the scratch HOME, but for the grep and cut that
# look for them.
ours() { HOME=/ grep -lsxzF "HOME=$scratch/home" /proc/[0-9]*/environ | HOME=/ cut -d/ -f3; }
cleanup() {
    local stray lock
    trap '' HUP INT TERM # a second signal does not cut the cleanup short
    kill ${game:-} 2>/dev/null
    # GNOME Shell first, on its own, so that it ends its Xwayland and removes
    # the X display locks it holds.
    if [[ -n ${shell:-} ]] && kill "$shell" 2>/dev/null; then
        for _ in $(seq 50); do kill -0 "$shell" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$shell" 2>/dev/null
        for lock in /tmp/.X*-lock; do
            [[ -e $lock && $(tr -d ' ' <"$lock") == "$shell" ]] || continue
            lock=${lock#/tmp/.X}
            rm -f "/tmp/.X$lock" "/tmp/.X11-unix/X${lock%-lock}"
        done
    fi
    # Everything else started here, and everything the buses and GNOME Shell
    # started (Xwayland, the accessibility bus, dconf), runs with the scratch
    # HOME.
    stray=$(ours)
    for pid in "${pids[@]}" $stray ${xvfb:-}; do kill "$pid" 2>/dev/null; done
    for _ in $(seq 30); do
        stray=$(ours)
        [[ -z $stray ]] && break
        sleep 0.1
    done
    for pid in $stray; do kill -KILL "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# poll SECONDS COMMAND...: runs the command every 0.2 s until it succeeds, for
# at most that long, and never past the test's 50 s; fails if it never does.
give_up=$((SECONDS + 50))
poll() {
    local until=$((SECONDS + $1))
    ((until > give_up)) && until=$give_up
    while ! "${@:2}"; do
        ((SECONDS < until)) || return 1
        sleep 0.2
    done
}
# shell_log: GNOME Shell's last words, for a failure's sake.
shell_log() { grep -v -e '^$' -e 'Attempting to call back into JSAPI' -e 'offending signal' -e '== Stack trace' \
    "$scratch/shell.log" | tail -n 15 | sed 's/^/  /'; }

# GNOME Shell's nested output is a 1024x768 window on a larger Xvfb screen.
start_xvfb "$scratch" 1280x1024 || exit 1
export DISPLAY=$display HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run LC_ALL=C.UTF-8
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_DATA_DIRS=${ZANDREL_DATA_DIRS:+$ZANDREL_DATA_DIRS:}${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
# GLib takes a desktop entry only when the program its Exec names is on the
# PATH: the program tested is the one the entry runs.
program=$(realpath "$program")
PATH=$(dirname "$program"):$PATH
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XAUTHORITY DESKTOP_STARTUP_ID

# A system bus with nothing on it (GNOME Shell asks it for UPower, accounts
# and the like, and does without them), and a session bus.
cat >"$scratch/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$scratch/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
bus=$(dbus-daemon --config-file="$scratch/system.conf" --fork --print-pid=1)
[[ -n $bus ]] || { echo "FAIL: the system bus did not start"; exit 1; }
pids+=("$bus")
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$scratch/system_bus
# GNOME Shell's screencast service, which the test has no use for, now and
# then hangs without taking its name, and GNOME Shell waits for it 25 s: the
# session bus finds it, first, as a service that fails at once.
mkdir -p "$XDG_DATA_HOME/dbus-1/services"
printf '[D-BUS Service]\nName=org.gnome.Shell.Screencast\nExec=/bin/false\n' \
    >"$XDG_DATA_HOME/dbus-1/services/org.gnome.Shell.Screencast.service"
bus=
{ read -r address; read -r bus; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[[ -n $bus ]] || { echo "FAIL: the session bus did not start"; exit 1; }
pids+=("$bus")
export DBUS_SESSION_BUS_ADDRESS=$address

# GNOME's session as the display manager starts it: its settings for GNOME
# (attached modal dialogs among them) are those of the desktop named GNOME.
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome

# The dark style; no animations, which only slow the test; no welcome tour.
for setting in "org.gnome.desktop.interface color-scheme prefer-dark" \
    "org.gnome.desktop.interface enable-animations false" \
    "org.gnome.shell welcome-dialog-last-shown-version 999"; do
    timeout 10 gsettings set $setting 2>>"$scratch/gsettings.log"
done

version=$(gnome-shell --version | awk '{print $NF}')
MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 LIBGL_ALWAYS_SOFTWARE=1 \
    gnome-shell --nested --wayland --unsafe-mode >"$scratch/shell.log" 2>&1 &
shell=$!

# shell_eval JS: what GNOME Shell's Eval makes of the expression, which must
# give a string without quotes; fails when Eval fails or is refused. gdbus
# quotes the expression itself, which must hold no backslash.
shell_eval() {
    local out
    out=$(timeout 5 gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
    [[ $out == "(true, '\""*"\"')" ]] || return 1
    out=${out#"(true, '\""}
    echo "${out%"\"')"}"
}

# GNOME Shell answers once its user interface is up; it starts in the
# overview, which is left for the desktop once the start is over (leaving it
# earlier can stop the start half-way).
shell_ready() {
    kill -0 "$shell" 2>/dev/null || return 0
    [[ $(shell_eval "Main.layoutManager._startingUp ? 'starting' :
        Main.overview.visible ? (Main.overview.hide(), 'overview') : 'ready'") == ready ]]
}
if ! poll 30 shell_ready || ! kill -0 "$shell" 2>/dev/null; then
    echo "FAIL: GNOME Shell did not come up in unsafe mode within 30 s:"
    shell_log
    exit 1
fi
style=$(shell_eval "new imports.gi.Gio.Settings({schema_id: 'org.gnome.desktop.interface'}).get_string('color-scheme')")
[[ $style == prefer-dark ]] || fail "GNOME Shell reads the style '$style', not prefer-dark:
$(sed 's/^/  /' "$scratch/gsettings.log")"
# Its Wayland display and Xwayland, for the game.
read -r wayland x11 xauthority < <(shell_eval "['WAYLAND_DISPLAY', 'DISPLAY', 'XAUTHORITY'].map(v => imports.gi.GLib.getenv(v) || '-').join(' ')")
if [[ -z ${wayland:-} || $wayland == - || ${x11:--} == - ]]; then
    echo "FAIL: GNOME Shell has no Wayland display ('${wayland:-}') or Xwayland ('${x11:-}')"
    exit 1
fi

# The game, started as the session starts programs.
(
    export WAYLAND_DISPLAY=$wayland DISPLAY=$x11
    [[ $xauthority != - ]] && export XAUTHORITY=$xauthority
    case $route in
        xcb) export QT_QPA_PLATFORM=xcb ;;
        wayland) export QT_QPA_PLATFORM=wayland ;;
    esac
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
if [[ -z $measured ]]; then
    fail "GNOME Shell shows no window of the game's titled Zandrel within 15 s"
    sed 's/^/  /' "$scratch/game.log" | tail -n 10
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
box=none transient=no modal=no
if [[ -z $measured ]]; then
    fail "no result box within 15 s of a bet and 开始 on the keyboard"
else
    read -r box_sequence box transient modal <<<"$measured"
    # Return answers the box, which has the keyboard: it goes.
    xdotool key Return
    box_gone() { [[ $(shell_eval "(() => { $js_prelude return windows.some(b => b.get_stable_sequence() === $box_sequence) ? 'open' : 'gone'; })()") == gone ]]; }
    poll 5 box_gone || fail "Return did not answer the result box"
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
    "maximise=$maximise box=$box transient=$transient modal=$modal app=$app name=$name status=$status"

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
