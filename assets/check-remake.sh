#!/usr/bin/env bash
# Remakes every generated file of assets/ with its script, into a folder of
# its own, and checks that each comes out byte for byte as the file in the
# checkout: the scripts still make what is committed, and what is committed
# was made by them. Exits 77 (skipped) with the reason when a tool the
# scripts need is missing; ./dev assets-check installs them first.
#
# The bytes depend on the versions of the tools and of the Noto CJK faces:
# the committed files are Debian 12's, and CI checks them there; another
# release's tools may make other bytes from the same scripts.
# Run from any directory: bash assets/check-remake.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
say() { echo "check-remake.sh: $*" >&2; }

missing=()
for tool in /usr/bin/python3 /usr/bin/convert rsvg-convert gifsicle icotool; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
for module in fontTools brotli; do
  /usr/bin/python3 -c "import $module" 2>/dev/null || missing+=("python3's $module")
done
for file in /usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc \
            /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc; do
  [[ -r $file ]] || missing+=("$file")
done
if ((${#missing[@]})); then
  say "skipped: missing ${missing[*]} (Debian packages: python3 python3-fonttools python3-brotli fonts-noto-cjk librsvg2-bin imagemagick gifsicle icoutils)"
  exit 77
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

failed=0
for script in runner/make-runner.sh fonts/make-font-subset.sh icon/make-icon.sh; do
  folder=${script%%/*}
  bash "$here/$script" "$tmp/$folder" >"$tmp/$folder.log" 2>&1 \
    || { cat "$tmp/$folder.log" >&2; say "$script failed"; failed=1; continue; }
  made=0
  for file in "$tmp/$folder"/*; do
    name=$folder/${file##*/}
    made=$((made + 1))
    if [[ ! -e $here/$name ]]; then
      say "$script makes $name, which is not in the checkout"
      failed=1
    elif ! difference=$(cmp "$file" "$here/$name" 2>&1); then
      say "$script makes $name other than the checkout's (${difference##* differ: })"
      failed=1
    fi
  done
  echo "$script: $made files, compared byte for byte"
done
exit "$failed"
