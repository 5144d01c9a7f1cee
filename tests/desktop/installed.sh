#!/usr/bin/env bash
# Checks that a desktop finds the game installed under ROOT: the program, its
# menu entry, its icons and its software-centre entry, each in its place and
# accepted by the desktop's own validators, and its manual pages and the
# licence of the font it carries (either as installed or compressed, as a
# Debian package has them).
# Usage: installed.sh ROOT BINDIR MANDIR, the last two absolute: / /usr/games
# /usr/share/man for the Debian package.
set -euo pipefail
root=${1%/}
bindir=${2#/}
mandir=${3#/}
source "$(dirname "$0")/common.sh"

id=org.zandrel.Zandrel
expected=(
    "$bindir/zandrel"
    "$mandir/man6/zandrel.6"
    "$mandir/zh_CN/man6/zandrel.6"
    usr/share/applications/$id.desktop
    usr/share/metainfo/$id.metainfo.xml
    usr/share/icons/hicolor/16x16/apps/$id.png
    usr/share/icons/hicolor/24x24/apps/$id.png
    usr/share/icons/hicolor/48x48/apps/$id.png
    usr/share/icons/hicolor/256x256/apps/$id.png
    usr/share/icons/hicolor/scalable/apps/$id.svg
    usr/share/doc/zandrel/fonts/OFL.txt
)
for file in "${expected[@]}"; do
    [[ -e $root/$file || -e $root/$file.gz ]] || { echo "missing: /$file"; exit 1; }
done
[[ -x $root/$bindir/zandrel ]] || { echo "/$bindir/zandrel is not executable"; exit 1; }

# Docks match the window to its entry by StartupWMClass; Qt gives the window
# the application's name, the first word of --version, as its class.
name=$("$root/$bindir/zandrel" --version)
name=${name%% *}
grep -qx "StartupWMClass=$name" "$root/usr/share/applications/$id.desktop" ||
    { echo "the desktop entry's StartupWMClass is not $name"; exit 1; }

# desktop-file-validate prints nothing for a clean entry.
report=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1)
[[ -z $report ]] || { echo "desktop-file-validate: $report"; exit 1; }

# The software-centre entry, alone and as a desktop finds it: appstreamcli
# reports each finding as a tag ("W: org.zandrel.Zandrel:~: tag ..."), and
# every error, warning and info fails, bar one: the project has no public
# home page yet, and AppStream 1.0 warns of the missing address
# (url-homepage-missing); an invented one would be worse. Pedantic notes are
# not asked for. The tree holds the game's files alone: on an installed
# system, other packages' entries are not the game's to judge.
mkdir "$scratch/tree"
(cd "$root/" && cp --parents -t "$scratch/tree" usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/*/apps/$id.*)
for command in validate validate-tree; do
    target=$scratch/tree
    [[ $command == validate ]] && target=$root/usr/share/metainfo/$id.metainfo.xml
    status=0
    report=$(appstreamcli "$command" --no-net "$target" 2>&1) || status=$?
    tags=$(awk '$1 ~ /^[EWI]:$/ { print $3 }' <<<"$report")
    # appstreamcli also exits non-zero on the tolerated warning; a failure
    # without any tag (a file it cannot read) still fails.
    if grep -qvx -e url-homepage-missing -e '' <<<"$tags" || { ((status != 0)) && [[ -z $tags ]]; }; then
        echo "appstreamcli $command, AppStream $(appstreamcli --version | awk '{ print $NF }'):"
        echo "$report"
        exit 1
    fi
done
echo "installed and valid"
