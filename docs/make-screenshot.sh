#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program on a private X server, played by
# a scripted mouse (bet on lane 2, Start, close the result box), then the
# window photographed. Fonts are limited to the ones the program carries, so
# the picture is what a machine without any CJK font shows too.
# Needs: xvfb xdotool imagemagick, and a build (./dev play or ./dev test).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=${1:-$here/../build/program/zandrel}
output=${2:-$here/screenshot.png}
[[ -x $program ]] || { echo "no program at $program: build first (./dev test)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
    kill "${game_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/fonts.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>CACHE</cachedir></fontconfig>
CONF
sed -i "s#CACHE#$work/cache#" "$work/fonts.conf"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

FONTCONFIG_FILE=$work/fonts.conf XDG_RUNTIME_DIR=$work "$program" 2>/dev/null &
game_pid=$!

window_ids() { xdotool search --sync --onlyvisible --name '^Zandrel$' 2>/dev/null; }
main=$(window_ids | head -n 1)
sleep 0.5

# Pixels inside the window: bet button of lane 2 at (16, 72), Start at (340, 204).
xdotool mousemove --window "$main" 16 72 click 1
sleep 0.2
xdotool mousemove --window "$main" 340 204 click 1
for _ in $(seq 50); do (($(window_ids | wc -l) > 1)) && break; sleep 0.1; done
sleep 0.3
xdotool key Return # the result box's 确定
sleep 0.5

/usr/bin/import -window "$main" "$output"
echo "wrote $output"
