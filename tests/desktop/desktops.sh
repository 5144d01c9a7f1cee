#!/usr/bin/env bash
# The game under the desktops Debian ships, each compositor nested in Xvfb and
# asked where it put the game's windows: GNOME Shell on Wayland (Debian's
# default desktop), and KWin in Plasma's Wayland and X11 sessions. The game is
# started as each session starts programs, and then with X11 (xcb) chosen,
# and is checked (gnome_shell.sh, kwin.sh say what); the player's choice of
# Wayland is reported, not checked, as it is Qt's own: with a Qt before 6.8 a
# Wayland compositor cannot know a box is modal. Prints each run's REPORT
# line. Skipped (77) when the desktop's compositor is not installed.
# Usage: desktops.sh PROGRAM gnome|plasma
set -u
program=$1
here=$(dirname "$0")
case $2 in
gnome) runs=("gnome_shell.sh session" "gnome_shell.sh xcb" "gnome_shell.sh wayland --report-only") ;;
plasma) runs=("kwin.sh wayland session" "kwin.sh wayland xcb" "kwin.sh wayland wayland --report-only"
              "kwin.sh x11 session") ;;
*) echo "usage: $0 PROGRAM gnome|plasma" >&2; exit 2 ;;
esac
failures=0 skipped=0
for run in "${runs[@]}"; do
    read -r -a words <<<"$run"
    echo "-- ${words[*]}"
    "$here/${words[0]}" "$program" "${words[@]:1}"
    case $? in
    0) ;;
    77) skipped=$((skipped + 1)) ;;
    *) failures=$((failures + 1)) ;;
    esac
done
((skipped == ${#runs[@]})) && exit 77
((failures == 0))
