#!/usr/bin/env bash
# qt-source.sh: makes sure apt knows a source of qt6-base, which build-qt.sh
# fetches with apt-get source. Where it knows none, it adds the source line
# (deb-src) of the archive and suite that apt takes this machine's qt6-base-dev
# from, in a file of its own, says so in one line and updates apt's lists: as
# root, or through sudo. A machine whose apt knows a source is left as it is.
# Run by ./dev before the Windows Qt is built.
set -euo pipefail
say() { echo "qt-source: $*" >&2; }
sources=/etc/apt/sources.list.d/zandrel-source.sources

knows_source() { [[ -n $(apt-cache showsrc qt6-base 2>/dev/null) ]]; }
knows_source && exit 0

sudo=()
if ((EUID != 0)); then
    command -v sudo >/dev/null ||
        { say "apt knows no source of qt6-base, and adding one needs root or sudo: as root, run $0"; exit 1; }
    sudo=(sudo)
fi

# "URI SUITE/COMPONENT" of the archive that holds the qt6-base-dev apt would
# install, the version the Windows Qt's host tools are.
archive() {
    local candidate
    candidate=$(apt-cache policy qt6-base-dev 2>/dev/null | sed -n 's/^ *Candidate: //p')
    [[ -n $candidate && $candidate != "(none)" ]] || return 0
    apt-cache madison qt6-base-dev 2>/dev/null |
        awk -F'|' -v version="$candidate" '{ gsub(/^ +| +$/, "", $2) }
            $2 == version && $3 ~ / Packages$/ { split($3, f, " "); print f[1], f[2]; exit }'
}
found=$(archive)
if [[ -z $found ]]; then # apt's lists not read yet on this machine
    "${sudo[@]}" apt-get update -qq
    found=$(archive)
fi
[[ -n $found ]] || { say "apt knows no qt6-base-dev to take the source of qt6-base beside: is this Debian 12 or 13?"; exit 1; }
read -r uri place <<<"$found"
suite=${place%%/*} component=${place#*/}
[[ $component != "$place" ]] || component=main

"${sudo[@]}" tee "$sources" >/dev/null <<SOURCES
Types: deb-src
URIs: $uri
Suites: $suite
Components: $component
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
say "added 'deb-src $uri $suite $component' to apt's sources, in $sources"
"${sudo[@]}" apt-get update -qq
knows_source || { say "apt still knows no source of qt6-base after adding $sources"; exit 1; }
