# Sourced by the desktop tests that need a real X server.
# start_xvfb DIR WIDTHxHEIGHT: starts an Xvfb of the test's own on a free
# display (it writes the number into DIR/display) and sets xvfb to its process
# and display to ":N" once it accepts clients.
start_xvfb() {
    exec 3>"$1/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$2x24" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [[ -s $1/display ]] && break; sleep 0.1; done
    display=:$(cat "$1/display")
}
