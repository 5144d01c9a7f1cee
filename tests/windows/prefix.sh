# Sourced by the Windows tests and the Windows bench.
#
# wine_environment PREFIX: Wine's environment for the Wine prefix PREFIX. The
# user's own folders (HOME) beside the prefix, so that nothing lands in the
# developer's home. TMPDIR unset: Debian's Wine makes its server's folder in
# /run/user/UID, or where there is none in TMPDIR (else /tmp), and names it in
# the prefix, so every program in the prefix finds the same server; but where
# there is no /run/user/UID, Debian 13's Wine 10 aborts at its first step
# ("free(): invalid pointer") whenever TMPDIR is set. No Mono or Gecko to
# offer, and no menu entries on this machine for the Start-menu shortcuts
# Windows programs make.
wine_environment() {
    export WINEPREFIX=$1 HOME=$1.home WINEDEBUG=-all
    export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
    unset TMPDIR
    mkdir -p "$HOME"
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
