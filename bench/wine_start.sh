#!/usr/bin/env bash
# The game's start-up on Windows, under Wine on Xvfb: window_bench's start-up
# runs (process start -> window mapped, game and floor alternating), each
# program started through Wine in one warm prefix of the bench's own, against
# a bare Qt window built the same way (static, with the same Qt); then the
# same again with the Song face the game asks for installed, as every Chinese
# Windows has it; last, the sizes of the executable and the installer.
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
# run_bench LABEL: both programs timed in the prefix as it stands.
run_bench() {
    echo "Under Wine $(wine --version | sed 's/^wine-//'), a warm prefix$1:"
    "$bench" "$scratch/zandrel" "$scratch/bare_window" "$scratch/bare_window" "$scratch/bare_text" "$runs" start |
        sed -E "s/^(RATIO|REFERENCE) /\\1 Windows, under Wine$1: /"
}
run_bench ""

# Wine has no Song face. Where 宋体 (SimSun) is installed the game draws in
# it, as on every Chinese Windows; the nearest Debian has is AR PL UMing
# (fonts-arphic-uming), a Ming face of the same kind and size, here fetched
# into the prefix alone (not installed on this machine) and given both names
# through Wine's font replacements.
song_face() {
    (cd "$scratch" && apt-get download fonts-arphic-uming >/dev/null 2>&1) || return 1
    dpkg-deb --fsys-tarfile "$scratch"/fonts-arphic-uming_*.deb |
        tar -xO ./usr/share/fonts/truetype/arphic/uming.ttc >"$WINEPREFIX/drive_c/windows/Fonts/uming.ttc"
    # In UTF-16, as regedit reads it: Wine would read 宋体 on its command
    # line in the locale's encoding, which may have no Chinese.
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"SimSun"="AR PL UMing CN"\r\n"宋体"="AR PL UMing CN"\r\n' |
        iconv -f UTF-8 -t UTF-16 >"$scratch/song.reg"
    wine regedit /S "$(winepath -w "$scratch/song.reg")" >/dev/null 2>&1
    wineserver -k # a new server and desktop read the faces afresh
    wineserver -w
    wineserver -p
}
if song_face; then
    run_bench " with a Song face"
else
    echo "wine_start: could not fetch fonts-arphic-uming (apt-get download): no timing with a Song face" >&2
fi
version=$(sed -n 's/^project(Zandrel VERSION \([^ ]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
for file in zandrel.exe "zandrel-$version-setup.exe"; do
    echo "SIZE $file: $(stat -c %s "$build/$file" | numfmt --to=iec-i --suffix=B --format=%.1f)"
done
