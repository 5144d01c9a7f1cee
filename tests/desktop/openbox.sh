# Sourced by the desktop tests that need a window manager, after common.sh and
# with DISPLAY set to its server. Needs openbox, xdotool, xprop and xmessage.

# framed_probe: whether a window shown now gets a frame within a second.
framed_probe() {
    xmessage -name probe ready >/dev/null 2>&1 &
    local probe=$! framed=1 id
    for _ in $(seq 10); do
        id=$(xdotool search --onlyvisible --classname '^probe$' 2>/dev/null | head -1)
        [[ -n $id ]] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && { framed=0; break; }
        sleep 0.1
    done
    kill "$probe"
    wait "$probe" 2>/dev/null
    return $framed
}

# start_openbox: starts openbox, adds its process to the array pids, and
# returns once it frames windows; says so and returns 1 if it never does.
# Openbox now and then fails to open a display that has only just started, and
# it sets its properties a moment before it manages windows, so a window shown
# in between is never framed: start it until it runs, and show probe windows
# until one is framed.
start_openbox() {
    local wm
    for _ in $(seq 5); do
        openbox --startup true >/dev/null 2>&1 &
        wm=$!
        pids+=("$wm")
        for _ in $(seq 5); do
            kill -0 "$wm" 2>/dev/null || break
            framed_probe && return 0
        done
    done
    echo "FAIL: openbox framed no window"
    return 1
}

# visible WINDOW-TITLE [EXCEPT-ID]: the id of a mapped window of that title,
# waited for up to 10 s (or visible_seconds); nothing if none shows.
visible() {
    for _ in $(seq $((${visible_seconds:-10} * 10))); do
        local id
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | tail -1)
        [[ -n $id ]] && { echo "$id"; return; }
        sleep 0.1
    done
}
