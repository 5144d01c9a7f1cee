#!/usr/bin/env bash
# Remakes the runner picture of Zandrel:
#   frame-1.svg … frame-5.svg  (one drawing per phase of the gallop)
#   runner.gif                 (122 x 96, 5 frames, 100 ms each, loops forever,
#                               one transparent colour)
#   runner-frame-1.rgba        (frame 1 of runner.gif as raw 8-bit RGBA, row by
#                               row, 122 x 96: the game shows it without any
#                               image decoder)
# The horse faces right; the glyph 馬 sits in the upper-left corner. The glyph
# outline is taken from the installed Noto Serif CJK SC Bold face and written
# into each SVG as a plain path, so the SVGs need no font when they are used.
# The drawing itself, its shapes and the phases of the gallop, is
# make-runner.py beside this script; this script makes the GIF from it.
#
# Debian packages: python3 python3-fonttools fonts-noto-cjk librsvg2-bin
#                  imagemagick gifsicle
# Run from any directory: bash assets/runner/make-runner.sh [OUTPUT_DIR]
# (OUTPUT_DIR: where the files go, this folder unless given)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here}"
font="${ZANDREL_GLYPH_FONT:-/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc}"
convert=/usr/bin/convert   # ImageMagick's own; a "convert" earlier on PATH may be something else
py=/usr/bin/python3        # Debian's python3, which has python3-fonttools

for tool in "$convert" "$py" rsvg-convert gifsicle; do
  command -v "$tool" >/dev/null || { echo "make-runner.sh: $tool is missing" >&2; exit 1; }
done
[[ -r "$font" ]] || { echo "make-runner.sh: font $font not found" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# ---------------------------------------------------------------------------
# 1. Draw the five SVG frames.
# ---------------------------------------------------------------------------
"$py" "$here/make-runner.py" "$out" "$font" "$tmp/colours.txt"

# ---------------------------------------------------------------------------
# 2. Render each frame and make every pixel either opaque or fully
#    transparent (GIF has no partial transparency, so a soft edge would turn
#    into a halo). Every pixel is then snapped to the drawing's own few
#    colours, with magenta (never used in the drawing) standing for
#    "transparent", so that all frames share one palette and one
#    transparent index.
# ---------------------------------------------------------------------------
key='#ff00ff'
palette=()
while read -r colour; do palette+=("xc:$colour"); done < "$tmp/colours.txt"
"$convert" "xc:$key" "${palette[@]}" +append "$tmp/palette.gif"

for i in 1 2 3 4 5; do
  rsvg-convert -w 122 -h 96 "$out/frame-$i.svg" -o "$tmp/raw-$i.png"
  "$convert" "$tmp/raw-$i.png" -channel A -threshold 45% +channel \
    -background "$key" -alpha remove -alpha off \
    +dither -remap "$tmp/palette.gif" "$tmp/frame-$i.gif"
done

# ---------------------------------------------------------------------------
# 3. The animation: 100 ms a frame, looping forever, each frame cleared to
#    transparent before the next is drawn.
# ---------------------------------------------------------------------------
gifsicle --no-warnings --merge --use-colormap "$tmp/palette.gif" \
  --no-extensions --no-comments --no-names \
  --delay 10 --loopcount=forever --disposal background \
  "$tmp"/frame-[1-5].gif > "$tmp/merged.gif"
gifsicle --no-warnings --transparent "$key" "$tmp/merged.gif" > "$tmp/runner.gif"
mv "$tmp/runner.gif" "$out/runner.gif"

# ---------------------------------------------------------------------------
# 4. Check what the game relies on: 122 x 96, five frames of 100 ms, looping
#    forever, and one and the same transparent colour in every frame.
# ---------------------------------------------------------------------------
info="$(gifsicle --info "$out/runner.gif")"
fail() { echo "make-runner.sh: runner.gif $1" >&2; echo "$info" >&2; exit 1; }
grep -q '^\* .* 5 images$' <<<"$info"           || fail "does not hold 5 images"
grep -q 'logical screen 122x96' <<<"$info"       || fail "is not 122 x 96"
grep -q 'loop forever' <<<"$info"                || fail "does not loop forever"
[[ $(grep -c 'image #[0-9]* 122x96 transparent 0$' <<<"$info") == 5 ]] \
  || fail "frames are not all full size with transparent colour 0"
[[ $(grep -c 'delay 0.10s' <<<"$info") == 5 ]]   || fail "frames are not all 100 ms"
gifsicle --color-info "$out/runner.gif" | grep -q '0: #FF00FF' \
  || fail "transparent colour is not entry 0"

echo "runner.gif: $(stat -c %s "$out/runner.gif") bytes, 5 frames of 122x96, 100 ms, loops forever, transparent colour 0"

# ---------------------------------------------------------------------------
# 5. The frame the game shows, as raw RGBA bytes taken from runner.gif itself,
#    so it is the same picture pixel for pixel (the window tests compare it
#    with the GIF's first frame).
# ---------------------------------------------------------------------------
"$convert" "$out/runner.gif[0]" -depth 8 "RGBA:$out/runner-frame-1.rgba"
[[ $(stat -c %s "$out/runner-frame-1.rgba") == $((122 * 96 * 4)) ]] \
  || { echo "make-runner.sh: runner-frame-1.rgba is not 122 x 96 x 4 bytes" >&2; exit 1; }
echo "runner-frame-1.rgba: frame 1, $((122 * 96 * 4)) bytes"
