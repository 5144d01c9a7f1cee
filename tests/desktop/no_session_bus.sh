#!/usr/bin/env bash
# With no session bus, the real program on a real X server starts no bus
# daemon, writes no file under its home, runtime or temporary directory, and
# leaves no process behind once it has ended. Skipped (77) without Xvfb.
set -u
program=$1
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "Xvfb or xwininfo missing"; exit 77; }

source "$(dirname "$0")/common.sh"
mkdir -m 700 "$scratch/tmp"
start_xvfb 1024x768 || exit 1
touch "$scratch/started"

env -i PATH=/usr/bin:/bin DISPLAY="$display" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" \
    TMPDIR="$scratch/tmp" "$program" &
game=$!
for _ in $(seq 100); do
    DISPLAY=$display xwininfo -root -tree 2>/dev/null | grep -q '"Zandrel"' && break
    sleep 0.1
done
sleep 1 # time for any connection the program makes after its window shows

# Processes that carry the scratch home in their environment: only the game.
strangers() { ours | grep -vx "$game"; }
failures=0
DISPLAY=$display xwininfo -root -tree | grep -q '"Zandrel"' || { echo "FAIL: no game window"; failures=1; }
kill -0 "$game" 2>/dev/null || { echo "FAIL: the game is not running"; failures=1; }
running=$(strangers)
[[ -z $running ]] || { echo "FAIL: started with the game:"; ps -o pid,cmd -p "${running//$'\n'/,}"; failures=1; }

kill "$game"
wait "$game" 2>/dev/null
game=
sleep 0.5
left=$(strangers)
[[ -z $left ]] || { echo "FAIL: left behind:"; ps -o pid,cmd -p "${left//$'\n'/,}"; failures=1; }
# Where the system's font cache is out of date (as in a root whose font
# packages were just installed), the font library, fontconfig, keeps one of
# its own under the home, as in any program that draws text: the library's,
# not the game's.
written=$(find "$scratch/home" "$scratch/run" "$scratch/tmp" -mindepth 1 -newer "$scratch/started" \
    -not -path "$scratch/home/.cache" -not -path "$scratch/home/.cache/fontconfig" \
    -not -path "$scratch/home/.cache/fontconfig/*")
[[ -z $written ]] || { echo "FAIL: files written:"; echo "$written"; failures=1; }
# Anything the test found is ended here, so a failure leaves nothing either.
for pid in $running $left; do kill "$pid" 2>/dev/null; done
((failures == 0)) && echo "ok: no bus daemon, no file, nothing left"
exit "$failures"
