#!/usr/bin/env bash
# Remakes assets/fonts/ZandrelSerif.otf, the small Song-style (serif) CJK font
# that Zandrel bundles so that its Chinese texts show on machines without a
# CJK font, assets/fonts/ZandrelSerif-form.woff2 and -rest.woff2, the web
# page's face in two files, with ZandrelSerif.css, which declares them, and
# assets/fonts/OFL.txt, the licence that goes with them.
#
# The font is a subset of Noto Serif CJK SC Regular, renamed "Zandrel Serif"
# as the SIL Open Font License allows for a modified version. It holds:
#   - printable ASCII, U+0020 to U+007E, kerned;
#   - a fixed list: what the program shows today, the full-width ！：？ and
#     the ideographic space U+3000;
#   - every non-ASCII character found in the C++ sources (*.h, *.cpp) under
#     game/, runtime/, qt/ and web/ of the repository, and in the web
#     page's own files (*.html, *.js, *.in) under web/, whatever exists when
#     this is run. Characters are taken from the whole file (so string literals of
#     any form are covered) and \uXXXX / \UXXXXXXXX escapes are decoded.
#     Rerun this script whenever a new character appears in those sources.
# The web page's face is a subset of that font, loaded by every first visit
# and so kept small: the same non-ASCII characters, and of ASCII only what
# the page draws, read from the texts that hold it (the digits and the
# characters the purse's numbers are written with, the page's own texts in
# web/site/index.html, the start-up form in tests/web/form.json, the boxes'
# title and signs, the game's Chinese texts in game/ and runtime/); no
# kerning, and its CFF without subroutines, which compresses better. It is
# split in two files, of disjoint characters: what the page shows before the
# game runs (the start-up form's texts, the purse's number characters, the
# word that the game is coming), which the page's first paint waits for,
# and the rest. Rerun this script when one of those texts changes.
# The subsetting, the renaming and the checks of the result are
# make-font-subset.py beside this script.
#
# Debian packages: python3 python3-fonttools python3-brotli fonts-noto-cjk
# Run from any directory: bash assets/fonts/make-font-subset.sh [OUTPUT_DIR]
# (OUTPUT_DIR: where the three files go, this folder unless given)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
out="${1:-$here}"
source_font="${ZANDREL_SOURCE_FONT:-/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc}"
copyright_file=/usr/share/doc/fonts-noto-cjk/copyright
py=/usr/bin/python3   # Debian's python3, which has python3-fonttools

command -v "$py" >/dev/null || { echo "make-font-subset.sh: $py is missing" >&2; exit 1; }
"$py" -c 'import fontTools' 2>/dev/null \
  || { echo "make-font-subset.sh: python3-fonttools is missing" >&2; exit 1; }
"$py" -c 'import brotli' 2>/dev/null \
  || { echo "make-font-subset.sh: python3-brotli is missing" >&2; exit 1; }
for f in "$source_font" "$copyright_file"; do
  [[ -r "$f" ]] || { echo "make-font-subset.sh: $f not found (fonts-noto-cjk)" >&2; exit 1; }
done

mkdir -p "$out"
"$py" "$here/make-font-subset.py" "$repo" "$out" "$source_font" "$copyright_file"
