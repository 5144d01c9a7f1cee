# Sourced by the CI scripts, which run as root: fresh, minimal Debian roots,
# each made with mmdebstrap from the Debian mirror this machine's apt already
# uses. Whatever the outcome, every process started in a root is ended and
# everything mounted is unmounted before the root is removed;
# ZANDREL_KEEP_ROOT=1 keeps the roots (unmounted) and says where they are.
# The sourcing script sets release and uses say.
say() { echo "${0##*/} ($release): $*" >&2; }

((EUID == 0)) || { say "needs root (mmdebstrap, chroot and mount)"; exit 1; }
# host_needs PACKAGE...: installs those of these Debian packages that this
# machine is missing.
host_needs() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return
    say "installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
host_needs mmdebstrap git

# The first Debian archive this machine's apt reads, in either source format;
# the roots come from the same place (a snapshot, a local mirror, ...).
mirror=$(
    shopt -s nullglob
    { sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources
      sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
          /etc/apt/sources.list /etc/apt/sources.list.d/*.list; } 2>/dev/null |
        tr ' ' '\n' | grep -v -- '-security' | grep '/debian/\?$' | head -n 1
    true
)
[[ -n $mirror ]] || { say "found no Debian archive in /etc/apt/sources.list*"; exit 1; }

roots=()
mounts=()

# Ends every process whose root is one of ours, then unmounts, innermost
# first. A root is removed only once nothing is mounted below it.
remove_roots() {
    local status=$? pid link root
    trap '' INT TERM
    for signal in TERM KILL; do
        for pid in /proc/[0-9]*; do
            link=$(readlink "$pid/root" 2>/dev/null) || continue
            for root in "${roots[@]}"; do
                [[ $link == "$root" ]] && kill "-$signal" "${pid#/proc/}" 2>/dev/null
            done
        done
        [[ $signal == TERM ]] && sleep 1
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}" || true
    done
    for root in "${roots[@]}"; do
        if findmnt --list --noheadings --output TARGET | grep -q "^$root/"; then
            say "still mounted below $root; left in place"
        elif [[ ${ZANDREL_KEEP_ROOT:-} == 1 ]]; then
            say "root kept in $root"
        else
            rm -rf --one-file-system "$root"
        fi
    done
    exit "$status"
}
trap remove_roots EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# new_root: makes a minbase root of the release, with /proc, /sys, /dev/pts,
# /dev/shm and /tmp mounted and the machine's name servers, and sets root to
# its path.
new_root() {
    root=$(mktemp -d "${TMPDIR:-/var/tmp}/zandrel-$release.XXXXXX")
    roots+=("$root")
    say "making a minbase root from $mirror"
    mmdebstrap --quiet --variant=minbase "$release" "$root" "deb $mirror $release main" >&2
    mount_in proc proc proc
    mount_in sysfs sysfs sys ro
    mount_in devpts devpts dev/pts newinstance,ptmxmode=0666,mode=0620
    ln -sf pts/ptmx "$root/dev/ptmx"
    mount_in tmpfs tmpfs dev/shm mode=1777
    mount_in tmpfs tmpfs tmp mode=1777
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}
mount_in() { # TYPE SOURCE TARGET [OPTIONS]
    mkdir -p "$root/$3"
    mount -t "$1" ${4:+-o "$4"} "$2" "$root/$3"
    mounts+=("$root/$3")
}
# unmount_in ROOT TARGET: unmounts what new_root mounted there.
unmount_in() {
    local kept=() mount
    umount "$1/$2"
    for mount in "${mounts[@]}"; do [[ $mount == "$1/$2" ]] || kept+=("$mount"); done
    mounts=("${kept[@]}")
}

# in_root ROOT COMMAND...: runs the command inside the root with a clean
# environment, in the background and waited for: bash runs a trap only once
# the foreground command ends, and a TERM or Ctrl-C must not wait for it.
in_root() {
    local status=0
    chroot "$1" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 CI="${CI:-}" TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive "${@:2}" &
    wait $! || status=$?
    return "$status"
}
