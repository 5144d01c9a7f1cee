#!/usr/bin/env bash
# windows/build-qt.sh stops at the first step that fails: it names the step,
# shows the end of the log, exits 1, runs no later step and leaves no Qt that
# looks complete. Runs the real script against stand-ins for apt, dpkg, Qt's
# configure and cmake (on PATH), which fail at a chosen step; no Qt source,
# compiler or network is needed.
set -u
build_qt=${1:-$(dirname "$0")/../../windows/build-qt.sh}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# One stand-in under every name: it logs each call in $scratch/calls, then
# does what the build expects of that command, or breaks where FAKE_BREAK
# says (step:status, or step:signal to be killed as an interrupted build is).
mkdir "$scratch/bin"
cat >"$scratch/bin/stand-in" <<'SH'
#!/usr/bin/env bash
step=${0##*/}
[[ $step == cmake ]] && step=cmake${1#-} # cmake-build, cmake-install
echo "$step" >>"$FAKE_CALLS"
if [[ ${FAKE_BREAK%:*} == "$step" ]]; then
    echo "$step: the last words of a broken $step"
    [[ ${FAKE_BREAK#*:} == signal ]] && kill -TERM $$
    exit 3
fi
case $step in
apt-cache) echo "Version: 6.4.2+dfsg-10" ;;
dpkg-query) echo "12.2.0-14+25.2" ;;
dpkg-architecture) echo "x86_64-linux-gnu" ;;
apt-get) touch qt6-base_6.4.2+dfsg-10.dsc ;;
dpkg-source) mkdir -p "$4/src/plugins/platforms" && cp "$0" "$4/configure" &&
    echo "add_subdirectory(direct2d)" >"$4/src/plugins/platforms/CMakeLists.txt" ;;
configure) echo "$2" >prefix ;;
cmake-install) mkdir -p "$(cat prefix)" ;;
esac
SH
chmod +x "$scratch/bin/stand-in"
for name in apt-cache dpkg-query dpkg-architecture apt-get dpkg-source cmake; do
    ln -s stand-in "$scratch/bin/$name"
done

# run CASE BREAK: build-qt.sh into a cache of its own, breaking at BREAK
# (empty: nowhere); sets status, out, err and calls.
run() {
    cache=$scratch/cache-$1
    : >"$scratch/calls"
    FAKE_BREAK=$2 FAKE_CALLS=$scratch/calls PATH=$scratch/bin:$PATH \
        bash "$build_qt" "$cache" >"$scratch/out" 2>"$scratch/err"
    status=$? out=$(<"$scratch/out") err=$(<"$scratch/err")
    calls=$(tr '\n' ' ' <"$scratch/calls")
}

steps="apt-cache dpkg-query apt-get dpkg-source dpkg-architecture configure cmake-build cmake-install"
# The step that breaks, how, what the message must say, and the calls made
# up to it: none after it.
while read -r name break says; do
    run "$name" "$break"
    step=${break%:*}
    expected_calls="${steps%%"$step"*}$step "
    [[ $status == 1 ]] || fail "$name: exit status $status, not 1"
    [[ -z $out ]] || fail "$name: printed a prefix after a failure: $out"
    [[ $err == *"build-qt: the Qt build $says"* ]] || fail "$name: the message does not say '$says':"$'\n'"$err"
    [[ $err == *"the last words of a broken $step"* ]] || fail "$name: the end of the log is not shown:"$'\n'"$err"
    [[ $calls == "$expected_calls" ]] || fail "$name: ran '$calls', not '$expected_calls'"
    compgen -G "$cache/*/zandrel-qt-complete" >/dev/null && fail "$name: a failed build is stamped complete"
done <<'CASES'
unpack      dpkg-source:status    failed while unpacking the source (exit status 3)
configure   configure:status      failed while configuring (exit status 3)
compile     cmake-build:status    failed while compiling (exit status 3)
interrupted cmake-build:signal    was interrupted while compiling (signal 15)
install     cmake-install:status  failed while installing (exit status 3)
CASES

# Nothing breaks: the prefix is printed and stamped, and a second run finds it
# without building again.
run whole ""
[[ $status == 0 && $calls == "$steps " ]] || fail "whole: exit status $status, ran '$calls'"
[[ -e $out/zandrel-qt-complete ]] || fail "whole: '$out' is not a stamped prefix; stderr: $err"
first=$out
run whole ""
[[ $status == 0 && $out == "$first" && $calls == "apt-cache dpkg-query " ]] ||
    fail "whole, again: exit status $status, printed '$out', ran '$calls'"

((failures == 0)) && echo "build-qt.sh stops at each failing step and builds once when none fails"
((failures == 0))
