#!/usr/bin/env bash
# Checks the Debian package that `./dev package` made, as a packager would:
# its name and control fields, the files it unpacks, its manual pages, the
# packaged program's --version and --help without a display, and lintian.
# Usage: packaging/check-package.sh DEB VERSION, VERSION being the project's
# (as in `zandrel --version`), e.g. build-package/zandrel_1.00-1_amd64.deb 1.00
set -u
deb=$1
version=$2
failures=0
fail() { echo "package check: $*" >&2; failures=$((failures + 1)); }

arch=$(dpkg --print-architecture)
[[ $(basename "$deb") == zandrel_"$version"-*_"$arch".deb ]] || fail "file name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
# field | pattern its value must match
fields=(
    "Package|zandrel"
    "Version|$version-*"
    "Architecture|$arch"
    "Section|games"
    "Priority|optional"
    "Recommends|qt6-wayland"
    "Depends|*libqt6widgets6 (>= *"
    "Maintainer|?*<?*@?*>"
)
for entry in "${fields[@]}"; do
    name=${entry%%|*}
    # shellcheck disable=SC2053  # the expected value is a pattern
    [[ $(field "$name") == ${entry#*|} ]] || fail "$name is '$(field "$name")', expected '${entry#*|}'"
done
description=$(field Description)
(($(wc -l <<<"$description") > 1)) || fail "the description has no extended part"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

id=org.zandrel.Zandrel
expected=(
    usr/games/zandrel
    usr/share/man/man6/zandrel.6.gz
    usr/share/man/zh_CN/man6/zandrel.6.gz
    usr/share/doc/zandrel/copyright
    usr/share/doc/zandrel/changelog.Debian.gz
    usr/share/doc/zandrel/fonts/OFL.txt
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    "usr/share/icons/hicolor/48x48/apps/$id.png"
    "usr/share/icons/hicolor/scalable/apps/$id.svg"
)
for file in "${expected[@]}"; do
    [[ -f $root/$file ]] || fail "missing /$file"
done
[[ ! -e $root/usr/bin ]] || fail "a game belongs in /usr/games, not /usr/bin"
head -n 1 "$root/usr/share/doc/zandrel/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"

# Hardening the build flags asked for: position-independent, read-only
# relocations, bound at start-up, fortified calls.
program=$root/usr/games/zandrel
readelf -h "$program" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
readelf -l "$program" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
readelf -d "$program" | grep -q 'BIND_NOW\|FLAGS.*NOW' || fail "the program is not bound at start-up"
readelf -W --dyn-syms "$program" | grep -q '__[a-z_]*_chk' || fail "the program calls no fortified functions"

# The manual pages render, without a warning from groff.
for page in man6/zandrel.6.gz zh_CN/man6/zandrel.6.gz; do
    file=$root/usr/share/man/$page
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$file" 2>/dev/null)
    for heading in "NAME|名称" "SYNOPSIS|概要" "EXIT STATUS|退出状态" "FILES|文件"; do
        grep -Eq "^(${heading})\$" <<<"$text" || fail "$page has no section ${heading}"
    done
done

# The packaged program answers without a display. (That the desktop entry's
# StartupWMClass matches the window is checked by the install test.)
bare() { env -i PATH=/usr/bin:/bin HOME="${HOME:-/tmp}" timeout 20 "$program" "$@"; }
answer=$(bare --version) || fail "--version failed"
[[ $answer == "Zandrel $version" ]] || fail "--version printed '$answer', the package is $version"
# The changelog is history, written by hand: its newest entry must be this
# package.
changelog_version=$(zcat "$root/usr/share/doc/zandrel/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)
[[ $changelog_version == "$(field Version)" ]] ||
    fail "the changelog's newest entry is $changelog_version, the package $(field Version)"
bare --help | grep -q '^Usage: zandrel' || fail "--help printed no usage"

# No error and no warning; informational tags are shown but pass.
report=$(lintian --fail-on error,warning "$deb" 2>&1)
status=$?
report=$(grep -v '^running with root privileges' <<<"$report")
echo "lintian $(basename "$deb"): ${report:-no tags}"
((status == 0)) || fail "lintian reports errors or warnings"

((failures == 0)) && echo "package check: $(basename "$deb") passed; Depends: $(field Depends)"
((failures == 0))
