#!/usr/bin/env bash
# wine.sh PREFIX [--qtest] PROGRAM [ARGUMENTS...]: runs a Windows test program
# under Wine, in the Wine prefix PREFIX (made on its first use, by one test at
# a time), and ends with its exit status; 77 where there is no Wine. With
# --qtest the program is a Qt Test program: under Wine it writes nothing to a
# redirected standard output, so its results go to a file, printed at the end;
# and Wine passes no QT_ variable on, so QT_QPA_PLATFORM becomes -platform.
set -u
command -v wine >/dev/null || { echo "wine missing"; exit 77; }
prefix=$1
shift
qtest=0
[[ $1 == --qtest ]] && { qtest=1; shift; }
source "$(dirname "$0")/prefix.sh"
use_prefix "$prefix"

if ((qtest)); then
    log=$(mktemp --suffix=.txt)
    trap 'rm -f "$log"' EXIT
    # Wine keeps Qt's variables from Windows programs: the platform goes on the
    # command line.
    wine "$@" ${QT_QPA_PLATFORM:+-platform "$QT_QPA_PLATFORM"} -o "$(winepath -w "$log"),txt" </dev/null
    status=$?
    iconv -f UTF-8 -t UTF-8 -c "$log"
    exit "$status"
fi
exec wine "$@" </dev/null
