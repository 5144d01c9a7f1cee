#!/usr/bin/env bash
# build-qt.sh CACHE: makes sure a static Qt for 64-bit Windows, cross-built with
# this machine's MinGW-w64 from this Debian release's own qt6-base source, is
# in CACHE, and prints its prefix. It is built once per Qt source version,
# toolchain and recipe (this script and mingw-w64.cmake), which name its folder:
# a changed recipe never finds a Qt built by an older one. A folder without the
# stamp written after its install (an interrupted build) is never used, but
# removed and built anew. Two at once build it once. The build stops at the
# first step that fails, names it and shows the end of the log.
# How long it takes (the README and CI refer to this): on a fresh two-core
# machine with other builds beside it, as in CI, about 36 minutes for Debian
# 12's Qt 6.4 and about 55 for Debian 13's Qt 6.8.
# Needs apt source lines (deb-src) for the release, the source fetched with
# apt-get source (qt-source.sh adds them); stops with one line saying so when
# they are missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=$1
say() { echo "build-qt: $*" >&2; }

source_version=$(apt-cache showsrc qt6-base 2>/dev/null | sed -n "s/^Version: //p" | sort -V | tail -n 1 || true)
if [[ -z $source_version ]]; then
    say "apt knows no source of qt6-base: run $here/qt-source.sh (as root or with sudo), or add to apt's sources a deb-src line with the same archive, suite and component as the deb line that brings qt6-base-dev ('apt-cache policy qt6-base-dev' names them), then run apt-get update"
    exit 1
fi
toolchain_version=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
recipe=$(cat "$here/build-qt.sh" "$here/mingw-w64.cmake" | sha256sum | cut -c 1-8)
prefix=$cache/qt6-base-$source_version-mingw-w64-$toolchain_version-$recipe
stamp=$prefix/zandrel-qt-complete
# One build of a Qt at a time: a second waits for the first, then finds it.
mkdir -p "$cache"
exec 9>"$prefix.lock"
flock 9
if [[ -e $stamp ]]; then
    echo "$prefix"
    exit 0
fi

work=$prefix.work
rm -rf "$prefix" "$work"
mkdir -p "$work"
say "building Qt $source_version for Windows in $prefix, once on this machine (how long: see the head of $here/build-qt.sh)"
log=$work/build.log
# step WHAT DIR COMMAND...: one step of the build, run in DIR, its output added
# to the log. The first that fails ends the build, so that no later step runs
# on what it left (an install of a half-built Qt would fail later, and name a
# missing file instead of the failure).
step() {
    local what=$1 dir=$2 status=0
    shift 2
    echo "build-qt: $what" >>"$log"
    (cd "$dir" && "$@") >>"$log" 2>&1 </dev/null || status=$?
    ((status == 0)) && return
    tail -n 30 "$log" >&2
    if ((status > 128)); then
        say "the Qt build was interrupted while $what (signal $((status - 128))); its log is $log"
    else
        say "the Qt build failed while $what (exit status $status); its log is $log"
    fi
    exit 1
}
(cd "$work" && apt-get source --download-only "qt6-base=$source_version" >/dev/null 2>&1) ||
    { say "could not fetch the source of qt6-base $source_version (apt-get source): is the network there?"; rm -rf "$work"; exit 1; }
step "unpacking the source" "$work" dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src"
# Not the Direct2D platform plug-in: a second build of the Windows one, which
# the game never loads, and a tenth of the whole build.
step "leaving out the Direct2D plug-in" "$work/src" sed -i '/add_subdirectory(direct2d)/d' src/plugins/platforms/CMakeLists.txt

# Only what the game and its tests use: Core, Gui, Widgets and Test, with the
# windows, offscreen and minimal platform plug-ins. Debian's tarball drops the
# tablet (wintab) headers. zlib, libpng, PCRE, FreeType and HarfBuzz are Qt's
# own copies, linked in. No built-in MIME database: the game asks no file its
# type, and Qt compresses that copy at configure time with the time of day in
# its gzip header (and minifies it only where xmlstarlet happens to be), which
# would make every builder's exe different.
# Relocatable: Qt finds its folders beside the program, and no program built
# with it holds the prefix, a folder of this machine (mingw-w64.cmake keeps the
# source and build folders out of the file names it holds).
step "configuring" "$work/src" ./configure -prefix "$prefix" -release -static -static-runtime -feature-relocatable \
        -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- -qt-host-path /usr \
        -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-glib -no-libjpeg -no-zstd \
        -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent \
        -no-feature-xml -no-feature-vulkan -no-feature-tabletevent -no-feature-mimetype-database \
        -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake
step "compiling" "$work/src" cmake --build . --parallel "$(nproc)"
step "installing" "$work/src" cmake --install .
touch "$stamp"
rm -rf "$work"
say "built Qt for Windows in $SECONDS s"
echo "$prefix"
