# shellcheck shell=bash
# Sourced by the scripts that run the game on a real GNOME desktop: GNOME
# Shell 43, nested in an Xvfb, with a system bus and a session bus of its own,
# talked to through its Eval method (which answers only in unsafe mode).
# Sourcing it (with the script's own arguments still in "$@") sets up a
# scratch folder and the cleanup that ends everything started here
# (common.sh); then
#   start_session          starts the Xvfb and the buses and sets the desktop's
#                          settings (more may be set with gsettings before
#                          GNOME Shell starts);
#   start_shell [--no-x11] starts GNOME Shell and waits until it is ready; sets
#                          shell (its process), version, wayland, x11 and
#                          xauthority (its displays; '-' for none, and x11 is
#                          '-' with --no-x11, where no Xwayland is to run);
#   wait_for_x11           asks for GNOME Shell's X11 display and waits until
#                          GNOME Shell has it, or has given it up;
#   stop_shell             ends GNOME Shell, and with it its Xwayland and
#                          whatever else of its own it started;
#   game_environment ROUTE sets, in a subshell, the game's environment.
# poll, shell_eval and shell_log help to wait for and ask GNOME Shell.

# GNOME Shell stands in for logind itself where no systemd runs (no
# /run/systemd/seats). Where systemd runs, the script runs in a mount
# namespace of its own, with an empty /run/systemd: the machine's logind is no
# part of the nested desktop. Where no such namespace can be made (a chroot,
# whose root is no mount point), /run/systemd is the chroot's, which no logind
# fills.
if [[ -e /run/systemd/seats && -z ${zandrel_private_run_systemd:-} ]]; then
    namespace=(unshare --mount --propagation private)
    ((EUID == 0)) || namespace+=(--map-root-user)
    if "${namespace[@]}" true 2>/dev/null; then
        zandrel_private_run_systemd=1 exec "${namespace[@]}" \
            bash -c 'mount -t tmpfs -o mode=755 tmpfs /run/systemd && exec "$0" "$@"' "$0" "$@"
    fi
fi

# Everything the buses and GNOME Shell start (Xwayland, the accessibility
# bus, dconf) runs with the scratch home, and is ended with the rest.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
at_exit+=(stop_shell)
# stop_shell: ends GNOME Shell on its own, so that it ends its Xwayland and
# removes the X display locks it holds (or removes them itself, when it had
# to be killed). A GNOME Shell that hangs while starting can leave a forked
# copy of itself stuck before it runs anything, which holds the shell's bus
# connection, and with it the name org.gnome.Shell that the next one needs:
# whatever of its children outlive it are killed.
stop_shell() {
    local lock children
    [[ -n ${shell:-} ]] && kill "$shell" 2>/dev/null || return 0
    children=$(pgrep -P "$shell")
    for _ in $(seq 50); do kill -0 "$shell" 2>/dev/null || break; sleep 0.1; done
    # Bash reports a job it finds killed on its standard error, whenever it
    # finds it, which autopkgtest counts as a failure: until the shell is
    # waited for, bash's own reports go nowhere.
    {
        kill -KILL "$shell" $children
        for lock in /tmp/.X*-lock; do
            [[ -e $lock && $(tr -d ' ' <"$lock") == "$shell" ]] || continue
            lock=${lock#/tmp/.X}
            rm -f "/tmp/.X$lock" "/tmp/.X11-unix/X${lock%-lock}"
        done
        wait "$shell"
    } 2>/dev/null
    shell=
}

# poll SECONDS COMMAND...: runs the command every 0.2 s until it succeeds, for
# at most that long, and never past give_up (in SECONDS; 50 s from the start
# of GNOME Shell, and a script may move it); fails if it never does.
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

start_session() {
    local setting address bus
    # GNOME Shell's nested output is a 1024x768 window on a larger Xvfb screen.
    use_xvfb 1280x1024
    export LC_ALL=C.UTF-8
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    # ZANDREL_DATA_DIRS, when set, comes first: GNOME Shell finds the desktop
    # entry and icon of a staged install.
    export XDG_DATA_DIRS=${ZANDREL_DATA_DIRS:+$ZANDREL_DATA_DIRS:}${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
    unset XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XAUTHORITY DESKTOP_STARTUP_ID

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
    # GNOME Shell's screencast service, which is of no use here, now and then
    # hangs without taking its name, and GNOME Shell waits for it 25 s: the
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

    # The dark style; no animations, which only slow things down; no welcome
    # tour.
    for setting in "org.gnome.desktop.interface color-scheme prefer-dark" \
        "org.gnome.desktop.interface enable-animations false" \
        "org.gnome.shell welcome-dialog-last-shown-version 999"; do
        timeout 10 gsettings set $setting 2>>"$scratch/gsettings.log"
    done
}

# game_environment ROUTE: in the subshell that becomes the game, what a GNOME
# Wayland session gives a program (its displays; no DISPLAY where no Xwayland
# runs), and the platform that the route xcb or wayland names; any other
# route names none.
game_environment() {
    export WAYLAND_DISPLAY=$wayland
    if [[ $x11 == - ]]; then unset DISPLAY; else export DISPLAY=$x11; fi
    [[ $xauthority != - ]] && export XAUTHORITY=$xauthority
    case $1 in
        xcb) export QT_QPA_PLATFORM=xcb ;;
        wayland) export QT_QPA_PLATFORM=wayland ;;
    esac
}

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
    shell_state=$(shell_eval "Main.layoutManager._startingUp ? 'starting' :
        Main.overview.visible ? (Main.overview.hide(), 'overview') : 'ready'") || shell_state="no answer"
    [[ $shell_state == ready ]]
}
# Now and then (one start in twenty, or fewer) a nested GNOME Shell 43 never
# finishes starting: a forked copy of it locks up before it runs anything. It
# is then started again, at most twice.
start_shell() {
    local attempts=3
    version=$(gnome-shell --version | awk '{print $NF}')
    for attempt in $(seq $attempts); do
        MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 LIBGL_ALWAYS_SOFTWARE=1 \
            gnome-shell --nested --wayland --unsafe-mode "$@" >"$scratch/shell.log" 2>&1 &
        shell=$!
        give_up=$((SECONDS + 50))
        poll 20 shell_ready && kill -0 "$shell" 2>/dev/null && break
        if ((attempt == attempts)); then
            echo "FAIL: GNOME Shell did not come up in unsafe mode within 20 s, $attempts times (${shell_state:-not asked}):"
            shell_log
            exit 1
        fi
        echo "GNOME Shell did not come up within 20 s (${shell_state:-not asked}); starting it again"
        stop_shell
    done
    # Its Wayland display and Xwayland, for the game.
    read -r wayland x11 xauthority < <(shell_eval "['WAYLAND_DISPLAY', 'DISPLAY', 'XAUTHORITY'].map(v => imports.gi.GLib.getenv(v) || '-').join(' ')")
    # Without Xwayland, DISPLAY is still the Xvfb's, which GNOME Shell's
    # output is on.
    [[ ${1:-} == --no-x11 ]] && x11=- xauthority=-
    if [[ -z ${wayland:-} || $wayland == - || (${x11:--} == - && ${1:-} != --no-x11) ]]; then
        echo "FAIL: GNOME Shell has no Wayland display ('${wayland:-}') or Xwayland ('${x11:-}')"
        exit 1
    fi
}

# wait_for_x11: connects to GNOME Shell's X11 display as an X11 program does
# (GNOME Shell may start Xwayland only then, and Xwayland's first start on a
# busy machine is slow) and waits, for at most 60 s, until GNOME Shell manages
# that display, which it says by knowing its X extensions; give_up then moves
# to 50 s from there. Returns 1, with x11_problem set to GNOME Shell's own
# words, when GNOME Shell has given its X11 display up (as it does where it
# cannot tell whether it runs in a systemd unit: without /sys/fs/cgroup, where
# no sysfs is mounted); 2 when it has said nothing by then.
wait_for_x11() {
    local knock status=0
    DISPLAY=$x11 XAUTHORITY=${xauthority#-} timeout 60 xdotool getdisplaygeometry >/dev/null 2>&1 &
    knock=$!
    pids+=("$knock")
    give_up=$((SECONDS + 60))
    x11_problem= x11_given_up=0
    poll 60 x11_managed "$knock" || status=$?
    kill "$knock" 2>/dev/null
    if ((status == 0)) && [[ -z $x11_problem ]]; then
        give_up=$((SECONDS + 50))
        return 0
    fi
    ((x11_given_up)) || { x11_problem=${x11_problem:-"GNOME Shell took over no X11 display within 60 s"}; return 2; }
    [[ -d /sys/fs/cgroup ]] || x11_problem="no sysfs is mounted (no /sys/fs/cgroup), and $x11_problem"
    return 1
}
# x11_managed KNOCK: whether GNOME Shell manages its X11 display, has given
# it up (x11_given_up; x11_problem says how) or has ended. A GNOME Shell too
# old to say is taken at the word of the X11 program KNOCK, which has its
# answer from the display.
x11_managed() {
    local state
    kill -0 "$shell" 2>/dev/null || { x11_problem="GNOME Shell ended:"$'\n'"$(shell_log)"; return 0; }
    if grep -aq 'Failed to init X11 display' "$scratch/shell.log"; then
        x11_given_up=1 x11_problem="GNOME Shell gave its X11 display up, saying:"$'\n'$(grep -a -e 'Error starting X11 services' \
            -e 'Failed to init X11 display' "$scratch/shell.log" | sed 's/^/  /')
        return 0
    fi
    state=$(shell_eval "(() => { const has = imports.gi.Shell.util_has_x11_display_extension;
        return has ? (has(global.display, 'XFIXES') ? 'yes' : 'no') : 'unknown'; })()")
    [[ $state == yes ]] || { [[ $state == unknown ]] && ! kill -0 "$1" 2>/dev/null && wait "$1"; }
}
