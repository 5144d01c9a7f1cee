#!/usr/bin/env bash
# Installs the build into a scratch folder and checks it as installed.sh does.
# Usage: install.sh BUILD_DIR BINDIR MANDIR, the last two as configured
# (relative to the prefix, or absolute).
set -euo pipefail
build=$1
under_prefix() { if [[ $1 == /* ]]; then echo "$1"; else echo "/usr/$1"; fi; }
source "$(dirname "$0")/common.sh"
root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
"$(dirname "$0")/installed.sh" "$root" "$(under_prefix "$2")" "$(under_prefix "$3")"
