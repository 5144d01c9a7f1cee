# shellcheck shell=bash
# Sourced by the desktop tests, and by the other tests and benchmarks that run
# a program on an X server of their own, before anything else they source.
# Sourcing it makes scratch, a fresh folder of the test's own holding an empty
# home and runtime directory (home/ and run/, mode 700), and sees to it that
# however the test ends (its exit, CTest's timeout, Ctrl-C), what it started
# is ended and the folder removed:
#   game               the program under test, ended first at exit;
#   at_exit+=(COMMAND) run at exit next, before anything else is ended (a
#                      compositor that must end on its own, a server to be
#                      told to);
#   pids+=(PID)        a process of the test's, ended at exit; so are every
#                      process that runs with the scratch home (ours) and,
#                      last, the X server;
#   start_xvfb WxH     starts an Xvfb of the test's own on a free display and
#                      sets xvfb to its process and display to ":N" once it
#                      accepts clients; when the server does not start, says
#                      so in the server's own words and returns 1;
#   use_xvfb WxH       start_xvfb, or exit 1; then every program started from
#                      here on has that display, the scratch home and runtime
#                      directory, and no Wayland display, platform or session
#                      bus chosen for it.
# When the test fails under autopkgtest, the logs it kept in the scratch
# folder (*.log) are kept among the test's artifacts, in a folder named
# artifacts (by default, the script's name).

scratch=$(mktemp -d)
mkdir -m 700 "$scratch/home" "$scratch/run"
pids=()
at_exit=()

# ours: the processes with the scratch home, but for the grep and cut that
# look for them.
ours() { HOME=/ grep -lsxzF "HOME=$scratch/home" /proc/[0-9]*/environ | HOME=/ cut -d/ -f3; }

# What outlives a TERM for 3 s is killed. The X server goes last: its clients
# end without a broken connection to report.
cleanup() {
    local status=$? command pid stray
    trap '' HUP INT TERM # a second signal does not cut the cleanup short
    set +e               # nor does a test's set -e
    kill ${game:-} 2>/dev/null
    for command in "${at_exit[@]}"; do $command; done
    stray=$(ours)
    for pid in "${pids[@]}" $stray; do kill "$pid" 2>/dev/null; done
    for _ in $(seq 30); do
        stray=$(ours)
        [[ -z $stray ]] && break
        sleep 0.1
    done
    for pid in $stray; do kill -KILL "$pid" 2>/dev/null; done
    kill ${xvfb:-} 2>/dev/null
    wait ${game:-} "${pids[@]}" ${xvfb:-} 2>/dev/null
    if [[ -n ${AUTOPKGTEST_ARTIFACTS:-} ]] && ((status != 0 && status != 77)); then
        mkdir -p "$AUTOPKGTEST_ARTIFACTS/${artifacts:-${0##*/}}"
        find "$scratch" -maxdepth 1 -name '*.log' -exec cp -t "$AUTOPKGTEST_ARTIFACTS/${artifacts:-${0##*/}}" {} +
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
# A test that is stopped still runs its EXIT trap, and so ends what it started.
trap 'exit 1' HUP INT TERM

# The server does not reset when its last client leaves: a client that
# connects during a reset is refused, and a test may start one program just
# as another ends.
start_xvfb() {
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$1x24" 3>"$scratch/display" >/dev/null 2>"$scratch/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s $scratch/display ]] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $scratch/display ]]; then
        echo "FAIL: Xvfb did not start:"
        tail -n 5 "$scratch/xvfb.log"
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        xvfb=
        return 1
    fi
    display=:$(cat "$scratch/display")
}

use_xvfb() {
    start_xvfb "$1" || exit 1
    export DISPLAY=$display HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
}
