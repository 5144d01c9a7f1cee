# Sourced by the Windows tests and the Windows bench.
#
# wine_environment PREFIX: Wine's environment for the Wine prefix PREFIX. Wine's
# server keeps its socket under TMPDIR and the user's own folders under HOME:
# both beside the prefix, so that every program in the prefix talks to the
# same server and nothing lands in the developer's home. No Mono or Gecko to
# offer, and no menu entries on this machine for the Start-menu shortcuts
# Windows programs make.
wine_environment() {
    export WINEPREFIX=$1 HOME=$1.home TMPDIR=$1.tmp WINEDEBUG=-all
    export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
    mkdir -p "$HOME" "$TMPDIR"
}

# use_prefix PREFIX: the same for the build's own Wine prefix, shared by its
# tests, which is made on its first use, by one test at a time.
use_prefix() {
    wine_environment "$1"
    (
        flock 9
        [[ -e $WINEPREFIX/system.reg ]] || wineboot --init >/dev/null 2>&1
    ) 9>"$1.lock"
}
