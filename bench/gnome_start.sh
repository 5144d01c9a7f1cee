#!/usr/bin/env bash
# How long the game takes, on a real GNOME desktop, from its start to its
# window on the screen, by each route a GNOME Wayland session can start it:
#   wayland  QT_QPA_PLATFORM=wayland (what Qt 6.4 picks there by itself);
#   xcb      QT_QPA_PLATFORM=xcb, through an Xwayland already running;
#   session  nothing set (the game then asks Qt for xcb;wayland), through an
#            Xwayland already running;
#   cold     nothing set, as the session's first X11 client, with an Xwayland
#            that GNOME Shell starts only when that client connects;
#   no-x11   nothing set, in a session without Xwayland (DISPLAY unset), where
#            the game is to come up on Wayland itself.
# GNOME Shell 43 runs nested in an Xvfb, set up as tests/desktop/gnome_shell.sh
# sets it up. The start is the monotonic clock read in the game's process just
# before its program is executed; the window is on the screen when GNOME Shell
# paints its first frame (its window actor's first-frame signal), read from
# the same clock inside GNOME Shell. The game is then closed as its title bar
# closes it, and waited for.
# GNOME Shell starts Xwayland on demand when it runs in a systemd user unit,
# as a GNOME session on Debian 12 runs it; elsewhere it starts Xwayland at
# once. Where this script runs in no user unit, it runs GNOME Shell in a
# cgroup that looks like one (as root, with a writable cgroup2 hierarchy),
# removed at the end. GNOME Shell itself then stands in for the user's
# systemd on its session bus, which has none. Each GNOME Shell takes one cold
# sample first (kept when no Xwayland runs before the game starts and one runs
# after), then rounds of the three warm routes, in an order that turns round
# by round; the first GNOME Shell's first round is a discarded warm-up. RUNS
# (default 15) is the number of samples of each warm route; there are
# min(RUNS, 5) GNOME Shells, and as many no-x11 samples. Prints each sample
# (with when GNOME Shell made the window), then per route the median and
# interquartile range of the time to the first frame, and the ratio of its
# median to wayland's.
# The figures come from bench/summarise, built beside the other benchmarks
# (ZANDREL_SUMMARISE names another).
# Usage: bench/gnome_start.sh PROGRAM [RUNS]
set -u
summarise=${ZANDREL_SUMMARISE:-$(dirname "$0")/../build/bench/summarise}
usage="usage: gnome_start.sh PROGRAM [RUNS]"
program=${1:?$usage}
runs=${2:-15}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "$usage"; exit 2; }
[[ -x $program ]] || { echo "$program is no program"; exit 2; }
[[ -x $summarise ]] || { echo "$summarise is missing: build with -DZANDREL_BENCH=ON"; exit 2; }
for tool in gnome-shell Xvfb Xwayland dbus-daemon gdbus gsettings python3; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done

source "$(dirname "$0")/../tests/desktop/gnome_session.sh"
program=$(realpath "$program")
shells=$((runs < 5 ? runs : 5))
rounds_per_shell=$(((runs + shells - 1) / shells))
samples=$scratch/samples
: >"$samples"

start_session

# in_user_unit: whether this process runs in a systemd user unit, as GNOME
# Shell asks.
in_user_unit() {
    python3 -c 'import ctypes, sys
unit = ctypes.c_char_p()
sys.exit(ctypes.CDLL("libsystemd.so.0").sd_pid_get_user_unit(0, ctypes.byref(unit)) < 0)' 2>/dev/null
}
# unit: the cgroup that stands for a user unit, when one is needed and could
# be made; unit_dirs: the folders made for it, the deepest first.
unit= unit_dirs=()
if ! in_user_unit; then
    for root in /sys/fs/cgroup /sys/fs/cgroup/unified; do
        [[ $(stat -f -c %T "$root" 2>/dev/null) == cgroup2fs && -w $root ]] || continue
        path=$root
        for part in user.slice "user-$UID.slice" "user@$UID.service" app.slice "zandrel-gnome-start-$$.service"; do
            path+=/$part
            [[ -d $path ]] && continue
            mkdir "$path" 2>/dev/null || break
            unit_dirs=("$path" "${unit_dirs[@]}")
        done
        [[ $path == */zandrel-gnome-start-$$.service && -d $path ]] && unit=$path && break
    done
fi
home_cgroup=$(sed -n 's/^0:://p' /proc/self/cgroup)
home_root=${unit%%/user.slice/*}
trap 'cleanup
    for dir in "${unit_dirs[@]}"; do
        for _ in $(seq 100); do rmdir "$dir" 2>/dev/null && break; [[ -d $dir ]] || break; sleep 0.1; done
    done' EXIT
# unit_shell [ARGUMENTS]: start_shell, in the user unit when there is one.
unit_shell() {
    [[ -n $unit ]] && echo $$ >"$unit/cgroup.procs"
    start_shell "$@"
    [[ -n $unit ]] && echo $$ >"$home_root$home_cgroup/cgroup.procs"
}
if [[ -n $unit ]] && ! (echo $BASHPID >"$unit/cgroup.procs" && in_user_unit); then
    unit=
fi
user_unit=yes
[[ -n $unit ]] || in_user_unit || {
    user_unit=no
    echo "  GNOME Shell runs in no user unit here: it starts Xwayland at once, and there is no cold route"
}

# In GNOME Shell: when each new window was made and had its first frame
# painted, on the monotonic clock in microseconds, with its process.
hooks_js="(() => { const {GLib, Meta} = imports.gi;
if (globalThis.zandrelStarts) return 'again';
globalThis.zandrelStarts = [];
global.display.connect('window-created', (display, w) => {
  const r = {created: GLib.get_monotonic_time(), frame: 0, pid: 0, client: '-'};
  globalThis.zandrelStarts.push(r);
  const watch = () => { const a = w.get_compositor_private(); if (!a) return false;
    a.connect('first-frame', () => { if (r.frame) return; r.frame = GLib.get_monotonic_time(); r.pid = w.get_pid();
      r.client = w.get_client_type() === Meta.WindowClientType.X11 ? 'x11' : 'wayland'; });
    return true; };
  if (!watch()) GLib.idle_add(GLib.PRIORITY_HIGH, () => { watch(); return false; });
});
return 'ok'; })()"

# In GNOME Shell, when it runs in a user unit: systemd's manager on the
# session bus of its own, for what GNOME Shell asks of it. As the user's
# systemd does, it answers the start of the X11 services (which GNOME Shell
# waits for before it manages X11 windows) once it has started GNOME's
# XSettings service and that service has taken its name on the bus.
manager_js="(() => { const {Gio, GLib} = imports.gi;
if (globalThis.zandrelManager) return 'again';
const xml = '<node><interface name=@org.freedesktop.systemd1.Manager@>' +
  '<method name=@StartUnit@><arg type=@s@ direction=@in@/><arg type=@s@ direction=@in@/><arg type=@o@ direction=@out@/></method>' +
  '<method name=@StopUnit@><arg type=@s@ direction=@in@/><arg type=@s@ direction=@in@/><arg type=@o@ direction=@out@/></method>' +
  '<signal name=@JobRemoved@><arg type=@u@/><arg type=@o@/><arg type=@s@/><arg type=@s@/></signal>' +
  '</interface></node>';
let jobs = 0;
const job = (unit, wait) => { const id = ++jobs, path = '/org/freedesktop/systemd1/job/' + id;
  const done = result => manager.emit_signal('JobRemoved', new GLib.Variant('(uoss)', [id, path, unit, result]));
  if (!wait) { GLib.idle_add(GLib.PRIORITY_DEFAULT, () => { done('done'); return false; }); return path; }
  Gio.Subprocess.new(['/usr/libexec/gsd-xsettings'], Gio.SubprocessFlags.NONE);
  let watch = 0, timeout = 0;
  const finish = result => { Gio.bus_unwatch_name(watch); GLib.source_remove(timeout); done(result); };
  watch = Gio.bus_watch_name_on_connection(Gio.DBus.session, 'org.gnome.SettingsDaemon.XSettings', Gio.BusNameWatcherFlags.NONE,
    () => finish('done'), null);
  timeout = GLib.timeout_add_seconds(GLib.PRIORITY_DEFAULT, 10, () => { timeout = 0; finish('timeout'); return false; });
  return path; };
const manager = globalThis.zandrelManager = Gio.DBusExportedObject.wrapJSObject(xml.split('@').join(String.fromCharCode(34)), {
  StartUnit: (unit, mode) => job(unit, unit === 'gnome-session-x11-services-ready.target'),
  StopUnit: (unit, mode) => job(unit, false),
});
manager.export(Gio.DBus.session, '/org/freedesktop/systemd1');
Gio.bus_own_name_on_connection(Gio.DBus.session, 'org.freedesktop.systemd1', Gio.BusNameOwnerFlags.NONE, null, null);
return 'ok'; })()"

# fresh_shell [ARGUMENTS]: a new GNOME Shell in place of the last, with the
# hooks in, and a moment to settle once it is ready.
fresh_shell() {
    stop_shell
    give_up=$((SECONDS + 60))
    unit_shell "$@"
    [[ $(shell_eval "$hooks_js") == ok ]] || { echo "FAIL: GNOME Shell took no hooks"; exit 1; }
    if [[ $user_unit == yes ]]; then
        [[ $(shell_eval "$manager_js") == ok ]] || { echo "FAIL: GNOME Shell took no systemd manager"; exit 1; }
    fi
    sleep 2
}
xwayland() { pgrep -P "$shell" -x Xwayland >/dev/null; }
# ms_since US: the milliseconds from the start to US.
ms_since() { awk -v t="$1" -v s="$start" 'BEGIN { printf "%.1f", (t - s) / 1000 }'; }

# launch ROUTE: starts the game by that route, waits for its window's first
# frame, closes it and waits for it to end. Sets took (ms from the start to
# the first frame), made (ms to GNOME Shell's making the window) and client
# (x11 or wayland); fails, saying why, when no window comes.
launch() {
    local route=$1 start result frame_at made_at closed=yes
    took= made= client=
    rm -f "$scratch/start"
    (
        game_environment "$route"
        # The clock is read in the process that becomes the game.
        exec python3 -c 'import os, sys, time
start = time.monotonic_ns() // 1000
with open(sys.argv[1], "w") as f: f.write(str(start))
os.execv(sys.argv[2], sys.argv[2:])' "$scratch/start" "$program"
    ) >"$scratch/game.log" 2>&1 &
    game=$!
    give_up=$((SECONDS + 40))
    first_frame() {
        result=$(shell_eval "(() => { const r = globalThis.zandrelStarts.find(r => r.pid === $game && r.frame);
            return r ? [r.frame, r.created, r.client].join(' ') : ''; })()")
        [[ -n $result ]] || ! kill -0 "$game" 2>/dev/null
    }
    poll 25 first_frame
    if [[ -n $result && -s $scratch/start ]]; then
        read -r frame_at made_at client <<<"$result"
        start=$(<"$scratch/start")
        took=$(ms_since "$frame_at") made=$(ms_since "$made_at")
    fi
    shell_eval "(() => { global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === $game)
        .forEach(w => w.delete(global.get_current_time()));
        const records = globalThis.zandrelStarts;
        records.splice(0, records.length, ...records.filter(r => !r.frame || r.pid !== $game)); return ''; })()" >/dev/null
    game_ended() { ! kill -0 "$game" 2>/dev/null; }
    poll 5 game_ended || { closed=no; kill -KILL "$game" 2>/dev/null; }
    wait "$game" 2>/dev/null
    game=
    if [[ -z $took ]]; then
        echo "  no window of the game's by route $route within 25 s:"
        tail -n 5 "$scratch/game.log" | sed 's/^/    /'
        return 1
    fi
    [[ $closed == yes ]] || echo "  the game by route $route still ran 5 s after its window was closed"
    sleep 0.3
}
# sample ROUTE CLIENT: one launch, kept when the window is CLIENT's (x11 or
# wayland).
sample() {
    launch "$1" || return 1
    echo "sample route=$1 first_frame_ms=$took made_ms=$made client=$client"
    [[ $client == "$2" ]] || { echo "  route $1 came up on $client, not on $2: not kept"; return 1; }
    echo "$1 $took" >>"$samples"
}

warm_routes=(wayland xcb session)
round=0
for ((s = 0; s < shells; s++)); do
    fresh_shell
    if xwayland; then
        ((s == 0)) && echo "  Xwayland runs before any X11 client: no cold samples"
    elif launch session; then
        if xwayland; then
            echo "sample route=cold first_frame_ms=$took made_ms=$made client=$client"
            [[ $client == x11 ]] && echo "cold $took" >>"$samples"
        else
            echo "  no Xwayland runs after the game's start by route session: not kept as cold"
        fi
    fi
    if ((s == 0)); then
        for route in "${warm_routes[@]}"; do launch "$route" >/dev/null; done
    fi
    for ((r = 0; r < rounds_per_shell && round < runs; r++, round++)); do
        for ((i = 0; i < ${#warm_routes[@]}; i++)); do
            route=${warm_routes[(i + round) % ${#warm_routes[@]}]}
            case $route in
                wayland) sample wayland wayland ;;
                *) sample "$route" x11 ;;
            esac
        done
    done
done

# A session without Xwayland: the game, with nothing set, on Wayland itself.
fresh_shell --no-x11
launch no-x11 >/dev/null
for ((s = 0; s < shells; s++)); do sample no-x11 wayland; done
xwayland && echo "  GNOME Shell ran Xwayland with --no-x11"

stop_shell
echo "gnome-shell $version on $(nproc) processors: from the start to the window's first frame, in ms"
# Each route's figures as every benchmark writes them (bench/summarise.cpp).
series() { awk -v route="$1" '$1 == route { printf "%s ", $2 } END { print "" }' "$samples"; }
for route in wayland xcb session cold no-x11; do
    values=$(series "$route")
    if [[ -z ${values// /} ]]; then
        echo "  $(printf '%-8s' "$route") no samples"
        continue
    fi
    line="  $(printf '%-8s' "$route") $("$summarise" spread <<<"$values")"
    base=$(series wayland)
    [[ -n ${base// /} ]] && line+=", $(printf '%s\n%s\n' "$values" "$base" | "$summarise" quotient)x wayland's"
    echo "$line"
done
