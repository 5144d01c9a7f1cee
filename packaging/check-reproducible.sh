#!/usr/bin/env bash
# Checks that the package is reproducible: builds it a second time from a
# copy of the same sources in a differently named folder, at another time
# (a year and a day later, by faketime), in another time zone, locale and
# umask, and compares the two .deb files byte for byte.
# Usage: packaging/check-reproducible.sh DEB, the package `./dev package`
# made from this checkout; SOURCE_DATE_EPOCH as that build had it.
set -uo pipefail
deb=$(realpath "$1")
checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${SOURCE_DATE_EPOCH:?the date the first build gave the package}"
export SOURCE_DATE_EPOCH

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/another-folder-name/zandrel-elsewhere
mkdir -p "$copy"
# What the first build saw: the tracked files and any new ones not ignored,
# copied as a clone under umask 077 would make them, with new times. (A
# deleted but still tracked file is listed and missing: nothing to copy.)
git -C "$checkout" ls-files -z --cached --others --exclude-standard |
    (cd "$checkout" && umask 077 && xargs -0 cp --parents -t "$copy" 2>/dev/null || true)

locale=C.UTF-8
[[ ${LC_ALL:-${LANG:-}} == C.UTF-8 ]] && locale=C
(
    cd "$copy"
    umask 077
    TZ=Asia/Kathmandu LC_ALL=$locale LANG=$locale \
        faketime -f +366d ./dev package >"$scratch/build.log" 2>&1
) || { tail -n 30 "$scratch/build.log" >&2; echo "reproducible: the second build failed" >&2; exit 1; }
second=$(echo "$copy"/build-package/zandrel_*.deb)

if cmp -s "$deb" "$second"; then
    echo "reproducible: $(basename "$deb") is byte-identical from $copy ($(sha256sum <"$deb" | cut -c1-64))"
    exit 0
fi
echo "reproducible: $(basename "$deb") differs when built from $copy" >&2
# Where they differ: the archive members' names, modes, owners and times,
# then the files' contents.
listing() { dpkg-deb "$1" "$2" | tar -tv --full-time -f -; }
diff <(listing --ctrl-tarfile "$deb") <(listing --ctrl-tarfile "$second") >&2
diff <(listing --fsys-tarfile "$deb") <(listing --fsys-tarfile "$second") >&2
mkdir "$scratch/first" "$scratch/second"
dpkg-deb -R "$deb" "$scratch/first"
dpkg-deb -R "$second" "$scratch/second"
diff -r "$scratch/first" "$scratch/second" >&2
exit 1
