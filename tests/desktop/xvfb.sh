# Sourced by the desktop tests that need a real X server.
# start_xvfb DIR WIDTHxHEIGHT: starts an Xvfb of the test's own on a free
# display (it writes the number into DIR/display) and sets xvfb to its process
# and display to ":N" once it accepts clients. When the server does not start,
# says so with the server's own last words, leaves nothing running and
# returns 1.
# The server does not reset when its last client leaves: a client that
# connects during a reset is refused, and a test may start one program just
# as another ends.
start_xvfb() {
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$2x24" 3>"$1/display" >/dev/null 2>"$1/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s $1/display ]] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $1/display ]]; then
        echo "FAIL: Xvfb did not start:"
        tail -n 5 "$1/xvfb.log"
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        return 1
    fi
    display=:$(cat "$1/display")
}

# A test that is stopped (by CTest's timeout, or Ctrl-C) still runs its EXIT
# trap, and so ends what it started.
trap 'exit 1' HUP INT TERM
