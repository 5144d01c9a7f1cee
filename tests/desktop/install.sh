#!/usr/bin/env bash
# Installs the build into a scratch folder and checks that a desktop finds the
# game there: the program, its menu entry, its icons and its software-centre
# entry, each in its place and accepted by the desktop's own validators.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

id=org.zandrel.Zandrel
expected=(
    usr/bin/zandrel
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
    [[ -e $root/$file ]] || { echo "missing: /$file"; exit 1; }
done
[[ -x $root/usr/bin/zandrel ]] || { echo "/usr/bin/zandrel is not executable"; exit 1; }

# desktop-file-validate prints nothing for a clean entry.
report=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1)
[[ -z $report ]] || { echo "desktop-file-validate: $report"; exit 1; }

# appstreamcli fails on errors and warnings; infos and pedantic notes pass.
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net "$root"
echo "installed and valid"
