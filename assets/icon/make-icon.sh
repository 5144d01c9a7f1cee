#!/usr/bin/env bash
# Remakes the Zandrel application icon from zandrel.svg (the hand-drawn source,
# also the scalable icon):
#   zandrel-16.png, zandrel-24.png   8-bit palette PNGs, on/off transparency
#   zandrel.ico                      both of those, 8 bits per pixel
#   zandrel-windows.ico              the Windows program's icon: those two as
#                                    they are, and 20, 32, 40, 48, 64 and 256
#                                    pixels from the drawing, 32 bits per pixel
#   zandrel-48.png … zandrel-512.png 32-bit RGBA PNGs for desktops, and the web
#                                    app manifest (192, 512)
#   zandrel-16.rgba, -24, -48        the PNGs of those sizes as raw 8-bit RGBA,
#                                    which the program carries for its windows
#
# Debian packages: librsvg2-bin imagemagick icoutils
# Run from any directory: bash assets/icon/make-icon.sh [OUTPUT_DIR]
# (OUTPUT_DIR: where the files go, this folder unless given)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here}"
convert=/usr/bin/convert   # ImageMagick's own; a "convert" earlier on PATH may be something else
for tool in "$convert" rsvg-convert icotool; do
  command -v "$tool" >/dev/null || { echo "make-icon.sh: $tool is missing" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
src="$here/zandrel.svg"
# PNG files without time stamps, so that a remake changes nothing
png_opts=(-strip -define png:exclude-chunks=date,time)

# Desktop sizes: straight from the drawing, full alpha.
for size in 48 64 128 192 256 512; do
  rsvg-convert -w "$size" -h "$size" "$src" -o "$tmp/raw-$size.png"
  "$convert" "$tmp/raw-$size.png" "${png_opts[@]}" "PNG32:$out/zandrel-$size.png"
done

# Small sizes: without the thin rim, and with every pixel either opaque or
# fully transparent, in one palette of at most 256 colours -- the form an
# 8-bit ICO image can hold.
sed '/<rect id="rim"/,/\/>/d' "$src" > "$tmp/small.svg"
grep -q '<rect id="rim"' "$tmp/small.svg" && { echo "make-icon.sh: could not drop the rim" >&2; exit 1; }
for size in 16 24; do
  rsvg-convert -w "$size" -h "$size" "$tmp/small.svg" -o "$tmp/raw-$size.png"
  "$convert" "$tmp/raw-$size.png" -channel A -threshold 50% +channel \
    +dither -colors 255 "${png_opts[@]}" "PNG8:$out/zandrel-$size.png"
done

icotool --create --bit-depth=8 -o "$tmp/zandrel.ico" \
  "$out/zandrel-16.png" "$out/zandrel-24.png"
mv "$tmp/zandrel.ico" "$out/zandrel.ico"

# Check: two 8-bit images of 16 and 24 pixels in the ICO; palette PNGs for
# the small sizes.
list="$(icotool -l "$out/zandrel.ico")"
echo "$list"
for size in 16 24; do
  grep -q -- "--width=$size --height=$size --bit-depth=8 " <<<"$list" \
    || { echo "make-icon.sh: zandrel.ico lacks an 8-bit ${size}x$size image" >&2; exit 1; }
  [[ $("$convert" "$out/zandrel-$size.png" -format '%[png:IHDR.color-type-orig]' info:) == 3 ]] \
    || { echo "make-icon.sh: zandrel-$size.png is not a palette PNG" >&2; exit 1; }
done
[[ $(wc -l <<<"$list") == 2 ]] || { echo "make-icon.sh: zandrel.ico should hold 2 images" >&2; exit 1; }

# Windows' icon, which the program, its installer and uninstaller and its
# shortcut carry: a picture for every size Windows shows it at, at display
# scales from 100 % to 400 %, from the small icons of a list (16) to the
# extra-large ones of Explorer (256). 16 and 24 are the pictures above, as they
# are; the others come straight from the drawing, as the desktop sizes do, in
# 32 bits with full alpha; 256 is kept as PNG, as Windows reads it.
for size in 20 32 40; do
  rsvg-convert -w "$size" -h "$size" "$src" -o "$tmp/raw-$size.png"
  "$convert" "$tmp/raw-$size.png" "${png_opts[@]}" "PNG32:$tmp/zandrel-$size.png"
done
icotool --create -o "$tmp/zandrel-windows.ico" \
  --bit-depth=8 "$out/zandrel-16.png" --bit-depth=32 "$tmp/zandrel-20.png" \
  --bit-depth=8 "$out/zandrel-24.png" --bit-depth=32 "$tmp/zandrel-32.png" "$tmp/zandrel-40.png" \
  "$out/zandrel-48.png" "$out/zandrel-64.png" --raw="$out/zandrel-256.png"
mv "$tmp/zandrel-windows.ico" "$out/zandrel-windows.ico"

# Check: each of those sizes once, at its depth.
list="$(icotool -l "$out/zandrel-windows.ico")"
echo "$list"
for image in 16:8 20:32 24:8 32:32 40:32 48:32 64:32 256:32; do
  size=${image%:*} depth=${image#*:}
  grep -q -- "--width=$size --height=$size --bit-depth=$depth " <<<"$list" \
    || { echo "make-icon.sh: zandrel-windows.ico lacks a $depth-bit ${size}x$size image" >&2; exit 1; }
done
[[ $(wc -l <<<"$list") == 8 ]] || { echo "make-icon.sh: zandrel-windows.ico should hold 8 images" >&2; exit 1; }
ls -l "$out"/zandrel-*.png "$out"/zandrel*.ico | awk '{print $5, $NF}'

# The sizes the program carries for its windows, as raw 8-bit RGBA bytes row
# by row, taken from the PNGs above: the program shows them without any image
# decoder (the window tests compare them with the PNGs).
for size in 16 24 48; do
  "$convert" "$out/zandrel-$size.png" -depth 8 "RGBA:$out/zandrel-$size.rgba"
  [[ $(stat -c %s "$out/zandrel-$size.rgba") == $((size * size * 4)) ]] \
    || { echo "make-icon.sh: zandrel-$size.rgba is not ${size}x$size x 4 bytes" >&2; exit 1; }
done
