#!/usr/bin/env bash
# The game's start-up on Windows, under Wine on Xvfb: window_bench's start-up
# runs (process start -> window mapped, game and floor alternating), each
# program started through Wine in one warm prefix of the bench's own, against
# a bare Qt window built the same way (static, with the same Qt); then the
# sizes of the executable and the installer.
# usage: wine_start.sh WINDOW_BENCH WINDOWS_BUILD [RUNS]
set -euo pipefail
bench=$1 build=$2 runs=${3:-20}
scratch=$(mktemp -d)
source "$(dirname "$0")/../tests/windows/prefix.sh"
wine_environment "$scratch/prefix"
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
wineboot --init >/dev/null 2>&1
# One server for every run, as a Windows session has one; started once the
# prefix is made, whose desktop has no display, so that the first run starts
# the desktop afresh on the bench's X server.
wineserver -w
wineserver -p

# window_bench starts a program by its path alone, on the X11 platform.
for program in zandrel bench/bare_window bench/bare_text; do
    printf '#!/bin/sh\nexec env -u QT_QPA_PLATFORM wine %q\n' "$(realpath "$build/$program.exe")" >"$scratch/${program##*/}"
    chmod +x "$scratch/${program##*/}"
done
echo "Under Wine $(wine --version | sed 's/^wine-//'), a warm prefix:"
"$bench" "$scratch/zandrel" "$scratch/bare_window" "$scratch/bare_window" "$scratch/bare_text" "$runs" start |
    sed -E 's/^(RATIO|REFERENCE) /\1 Windows, under Wine: /'
version=$(sed -n 's/^project(Zandrel VERSION \([^ ]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
for file in zandrel.exe "zandrel-$version-setup.exe"; do
    echo "SIZE $file: $(stat -c %s "$build/$file" | numfmt --to=iec-i --suffix=B --format=%.1f)"
done
