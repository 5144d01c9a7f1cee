#!/usr/bin/env bash
# The manual pages render without a warning from groff, and have the sections
# a manual page of a game has, in English or in Simplified Chinese.
# Usage: manual_pages.sh PAGE..., each plain or compressed.
set -u
command -v man >/dev/null || { echo "man missing"; exit 77; }
failures=0
for page in "$@"; do
    [[ -f $page ]] || { echo "FAIL: no page $page"; failures=$((failures + 1)); continue; }
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || { echo "FAIL: $page: $warnings"; failures=$((failures + 1)); }
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
    for heading in "NAME|名称" "SYNOPSIS|概要" "DESCRIPTION|描述" "EXIT STATUS|退出状态" "FILES|文件"; do
        grep -Eq "^(${heading})\$" <<<"$text" || { echo "FAIL: $page has no section ${heading}"; failures=$((failures + 1)); }
    done
done
((failures == 0)) && echo "$# manual pages render"
((failures == 0))
