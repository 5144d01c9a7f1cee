# Sourced by the Windows tests. use_prefix PREFIX: Wine's environment for the
# build's own Wine prefix PREFIX, which is made on its first use, by one test
# at a time. Wine's server keeps its socket under TMPDIR and the user's own
# folders under HOME: both beside the prefix, so that every test of the
# prefix talks to the same server and nothing lands in the developer's home.
# No Mono or Gecko to offer, and no menu entries on this machine for the
# Start-menu shortcuts Windows programs make.
use_prefix() {
    export WINEPREFIX=$1 HOME=$1.home TMPDIR=$1.tmp WINEDEBUG=-all
    export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
    mkdir -p "$HOME" "$TMPDIR"
    (
        flock 9
        [[ -e $WINEPREFIX/system.reg ]] || wineboot --init >/dev/null 2>&1
    ) 9>"$1.lock"
}
