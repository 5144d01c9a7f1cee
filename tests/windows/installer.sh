#!/usr/bin/env bash
# installer.sh INSTALLER EXE: the Windows installer, silent, under Wine in a
# prefix of the test's own. It installs EXE, its uninstaller (with the game's
# icon), the Start-menu shortcut and the uninstall entry; installing again,
# into another folder or the same, leaves one copy where the entry says; while
# the game runs neither the installer nor the uninstaller changes anything;
# once the game has stopped the uninstaller leaves nothing behind, and a folder
# of the user's own as it was. Needs no display. Status 77 when Wine, makensis or another tool it needs
# (MinGW-w64 builds running_game.c, the stand-in for the running game) is
# missing.
set -euo pipefail
for tool in wine wineserver winepath makensis x86_64-w64-mingw32-gcc strings; do
    command -v "$tool" >/dev/null || { echo "skip: $tool is missing"; exit 77; }
done
installer=$(realpath "$1")
exe=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
log=$scratch/wine.log
game=
cleanup() {
    set +e
    exec 3>&-
    # The server writes out the registry as it ends.
    wineserver -k 2>/dev/null && wineserver -w
    [[ -z $game ]] || wait "$game" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

source "$here/prefix.sh"
wine_environment "$scratch/prefix"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i 2>>"$log"
x86_64-w64-mingw32-gcc -O2 -o "$scratch/running_game.exe" "$here/running_game.c"

failures=0
check() { # NAME PROBLEMS: passes when PROBLEMS is empty
    if [[ -z $2 ]]; then
        echo "ok   $1"
    else
        echo "FAIL $1:"
        sed 's/^/    /' <<<"$2"
        failures=$((failures + 1))
    fi
}
win() { wine "$@" 2>>"$log" | tr -d '\r'; }
uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
key=$uninstall'\org.zandrel.Zandrel'
local_appdata=$(win cmd /c echo %LOCALAPPDATA%)
default_dir="$local_appdata\Programs\Zandrel"
programs=$(winepath -u "$(win cmd /c echo %APPDATA%)\Microsoft\Windows\Start Menu\Programs" 2>>"$log")
shortcut=$programs/Zandrel.lnk

# problems DIR: what is wrong with the game installed in DIR (a Windows path).
problems() {
    local dir=$1 unix
    unix=$(winepath -u "$dir" 2>>"$log")
    if [[ ! -d $unix ]]; then
        echo "no folder $unix"
    else
        local files
        files=$(ls -A "$unix" | tr '\n' ' ')
        [[ $files == 'uninstall.exe zandrel.exe ' ]] || echo "the folder holds $files"
        cmp -s "$exe" "$unix/zandrel.exe" || echo "zandrel.exe is not $exe"
    fi
    local links
    links=$(find "$programs" -iname '*zandrel*')
    [[ $links == "$shortcut" ]] || echo "Start-menu entries: $links"
    # The link keeps its target in the system's code page, and its icon's file
    # in UTF-16, the only UTF-16 copy of the program's path.
    if [[ -f $shortcut ]]; then
        grep -aqF "$dir\zandrel.exe" "$shortcut" || echo "the shortcut does not start $dir\zandrel.exe"
        strings -a -el "$shortcut" | grep -qF "$dir\zandrel.exe" || echo "the shortcut has not the game's icon"
    fi
    # The entries and the game's values from one reading of the list, so that
    # what is said of them is said of one state; all of it when it is wrong.
    local list status=0 entries game_key=${key/HKCU/HKEY_CURRENT_USER}
    list=$(win reg query "$uninstall" /s) || status=$?
    entries=$(grep '^HKEY_' <<<"$list" | grep -i zandrel) || true
    [[ $status == 0 && $entries == "$game_key" ]] ||
        printf 'not one uninstall entry (reg query: status %s):\n%s\n' "$status" "$list"
    local -A values=()
    local name type value current=
    while read -r name type value; do
        [[ $name != HKEY_* ]] || current=$name
        [[ $current != "$game_key" || $type != REG_* ]] || values[$name]="$type $value"
    done <<<"$list"
    while IFS='|' read -r name value; do
        [[ ${values[$name]-} == "$value" ]] || echo "$name is '${values[$name]-}', not '$value'"
    done <<EOF
DisplayName|REG_SZ Zandrel
DisplayIcon|REG_SZ $dir\zandrel.exe
Publisher|REG_SZ Zandrel
InstallLocation|REG_SZ $dir
UninstallString|REG_SZ "$dir\uninstall.exe"
QuietUninstallString|REG_SZ "$dir\uninstall.exe" /S
NoModify|REG_DWORD 0x1
NoRepair|REG_DWORD 0x1
EOF
    [[ ${values[DisplayVersion]-} =~ ^REG_SZ\ [0-9]+(\.[0-9]+)+$ ]] ||
        echo "DisplayVersion is '${values[DisplayVersion]-}'"
    # In KB: the game's size, give or take the uninstaller's.
    local size=${values[EstimatedSize]-} bytes
    bytes=$(stat -c %s "$exe")
    if [[ ! $size =~ ^REG_DWORD\ 0x([0-9a-f]+)$ ]] ||
        ((16#${BASH_REMATCH[1]} * 1024 < bytes || 16#${BASH_REMATCH[1]} * 1024 > bytes + 1024 * 1024)); then
        echo "EstimatedSize is '$size' for a game of $bytes bytes"
    fi
}

# Everything that installing or uninstalling would change, with file times.
state() {
    ls -lA --full-time "$@" "$shortcut" 2>&1
    win reg query "$key"
}

# The uninstaller copies itself away, starts the copy and returns: it could not
# remove its own file otherwise. Started as that copy, it works in place and
# returns when done, with its status.
uninstall() { # DIR
    cp "$(winepath -u "$1" 2>>"$log")/uninstall.exe" "$scratch/uninstall.exe"
    wine "$scratch/uninstall.exe" /S "_?=$1" 2>>"$log"
}

start_game() {
    [[ -p $scratch/game.in ]] || mkfifo "$scratch/game.in"
    wine "$scratch/running_game.exe" <"$scratch/game.in" >"$scratch/game.out" 2>>"$log" &
    game=$!
    exec 3>"$scratch/game.in"
    for _ in $(seq 100); do
        [[ $(<"$scratch/game.out") != running* ]] || return 0
        sleep 0.1
    done
    echo "FAIL the stand-in game did not start"
    exit 1
}
stop_game() { exec 3>&-; wait "$game"; game=; }

status=0
wine "$installer" /S 2>>"$log" || status=$?
check "installs" "$( ((status == 0)) || echo "status $status"; problems "$default_dir")"

# The uninstaller, which the installer writes, has the game's icon, every
# picture of it (icons.py; the installer's own is a test of its own).
icon_problems() { # PROGRAM
    local report status=0
    report=$("$here/icons.py" "$here/../../assets/icon/zandrel-windows.ico" "$here/../../assets/icon/zandrel.ico" \
        "$1") || status=$?
    ((status == 0 || status == 77)) || echo "$report"
    ((status != 77)) || echo "skipped: $report" >&2
}
check "the uninstaller has the game's icon" \
    "$(icon_problems "$(winepath -u "$default_dir" 2>>"$log")/uninstall.exe")"

other='C:\Games\Zandrel'
status=0
wine "$installer" /S "/D=$other" 2>>"$log" || status=$?
check "installs into another folder, leaving none in the first" "$( ((status == 0)) || echo "status $status"
    problems "$other"; [[ ! -e $(winepath -u "$default_dir" 2>>"$log") ]] || echo "$default_dir is there")"

status=0
wine "$installer" /S 2>>"$log" || status=$?
check "installs again where the game is" "$( ((status == 0)) || echo "status $status"; problems "$other"
    [[ ! -e $(winepath -u "$default_dir" 2>>"$log") ]] || echo "$default_dir is there")"

start_game
other_unix=$(winepath -u "$other" 2>>"$log")
before=$(state "$other_unix")
refused() { # NAME COMMAND...
    local status=0
    "${@:2}" 2>>"$log" || status=$?
    check "$1 refused while the game runs" "$( ((status != 0)) || echo "status 0"
        [[ $(state "$other_unix") == "$before" ]] || diff <(echo "$before") <(state "$other_unix"))"
}
refused uninstall uninstall "$other"
refused install wine "$installer" /S
stop_game

status=0
uninstall "$other" || status=$?
check "uninstalls" "$( ((status == 0)) || echo "status $status"
    [[ ! -e $other_unix ]] || echo "$other_unix is still there: $(ls -A "$other_unix")"
    [[ ! -e $shortcut ]] || echo "the shortcut is still there"
    ! win reg query "$key" >/dev/null 2>&1 || echo "the uninstall entry is still there")"

# Installed into a folder of the user's own, the game leaves the folder as it
# found it.
mine='C:\Saves'
mine_unix=$(winepath -u "$mine" 2>>"$log")
mkdir -p "$mine_unix"
echo keep >"$mine_unix/mine.txt"
wine "$installer" /S "/D=$mine" 2>>"$log"
status=0
uninstall "$mine" || status=$?
check "uninstalls from a folder of the user's own" "$( ((status == 0)) || echo "status $status"
    [[ $(ls -A "$mine_unix") == mine.txt && $(<"$mine_unix/mine.txt") == keep ]] ||
        echo "the folder holds $(ls -A "$mine_unix" 2>&1 | tr '\n' ' ')")"
exit $((failures > 0))
