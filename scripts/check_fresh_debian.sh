#!/bin/bash
# Usage: sudo scripts/check_fresh_debian.sh [test.sh option...]
# Proves packages.txt and the package's dependencies, each in a fresh, minimal Debian 12 root: there ./run.sh
# installs what it needs, builds and shows the library window, and ./test.sh passes; in a second root the Debian
# package installs with what it depends on, and its launcher shows the library window. Takes long, and is not
# part of CI. TESSALY_CMAKE_ARGS and CMAKE_BUILD_PARALLEL_LEVEL are passed on; TESSALY_CCACHE_DIR=<folder> lends
# the first root a compiler cache.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly kPatience=3600 # seconds for the first start, which builds the suite
readonly kTitle='^Tessaly Library$'
((EUID == 0)) || {
    echo "check_fresh_debian: debootstrap and chroot need root" >&2
    exit 1
}

roots=()
mounts=()
server=
program=
clean_up() {
    [[ -z $program ]] || kill -- -"$program" 2>/dev/null || true
    [[ -z $server ]] || kill "$server"
    for folder in "${mounts[@]}"; do
        umount --recursive "$folder" || umount --recursive --lazy "$folder"
    done
    # Nothing of the machine may still be reachable from a root when it goes.
    for root in "${roots[@]}"; do
        if findmnt --list --noheadings --output TARGET | grep -Eq "^$root(/|$)"; then
            echo "check_fresh_debian: $root still has mounts; it is left in place" >&2
        else
            rm -rf --one-file-system "$root"
        fi
    done
}
trap clean_up EXIT

fail() {
    echo "check_fresh_debian: $*" >&2
    exit 1
}

attach() { # <root> <folder in the root> <mount options...>
    mkdir -p "$1$2"
    mount "${@:3}" "$1$2"
    mounts=("$1$2" "${mounts[@]}")
}

# Sets `root` to a new Debian 12 that can reach the machine's display.
make_root() {
    root=$(mktemp -d /var/tmp/tessaly-debian.XXXXXX)
    roots+=("$root")
    echo "check_fresh_debian: making a Debian 12 root in $root"
    debootstrap --variant=minbase bookworm "$root" >"$root/../$(basename "$root").log" 2>&1 || {
        tail "$root/../$(basename "$root").log" >&2
        fail "debootstrap failed"
    }
    rm -f "$root/../$(basename "$root").log"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # A system installed from scratch takes its updates and security fixes from the start: so does this one,
    # from the machine's own Debian sources.
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
        rm -f "$root/etc/apt/sources.list"
    fi
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d" # installing starts no services
    chmod +x "$root/usr/sbin/policy-rc.d"
    # A mount of its own lets programs find the file system of the root's folders.
    attach "$root" "" --bind "$root"
    attach "$root" /proc -t proc proc
    attach "$root" /sys -t sysfs sysfs
    attach "$root" /dev --rbind /dev
    attach "$root" /tmp/.X11-unix --bind /tmp/.X11-unix
}

# in_root <command>: runs a shell command in the root, with the arguments that follow as "$@".
in_root() {
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$display" \
        TESSALY_CMAKE_ARGS="$settings" CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-}" \
        chroot "$root" /bin/bash -c "$@"
}

# shows_library <what> <command>: starts the command in the root and waits for the library window.
shows_library() {
    echo "check_fresh_debian: $1"
    setsid bash -c "$(declare -f in_root); $(declare -p root display settings); in_root '$2'" \
        >"$root/run.log" 2>&1 &
    program=$!
    local deadline=$((SECONDS + kPatience))
    until DISPLAY=$display xdotool search --onlyvisible --name "$kTitle" >/dev/null 2>&1; do
        if ! kill -0 "$program" 2>/dev/null || ((SECONDS > deadline)); then
            tail -30 "$root/run.log" >&2
            fail "$1 showed no library window"
        fi
        sleep 1
    done
    echo "check_fresh_debian: the library window appeared"
    kill -- -"$program"
    wait "$program" || true
    program=
}

# The display is the machine's: a new root has no X server.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>/var/tmp/tessaly-display.$$ 2>/dev/null &
server=$!
until [[ -s /var/tmp/tessaly-display.$$ ]]; do sleep 0.1; done
display=:$(</var/tmp/tessaly-display.$$)
rm /var/tmp/tessaly-display.$$

make_root
settings=${TESSALY_CMAKE_ARGS:-}
if [[ -n ${TESSALY_CCACHE_DIR:-} ]]; then
    attach "$root" /ccache --bind "$TESSALY_CCACHE_DIR"
    settings+=" -DTESSALY_CCACHE_DIR=/ccache"
fi
mkdir "$root/src"
git ls-files -z --cached --others --exclude-standard | tar --null --files-from=- --create | tar -x -C "$root/src"
shows_library ./run.sh 'cd /src && ./run.sh'
echo "check_fresh_debian: ./test.sh $*"
in_root 'cd /src && ./test.sh "$@"' test.sh "$@"
in_root 'cd /src/build && cpack -G DEB' >/dev/null
package=$(echo "$root"/src/build/tessaly-studio_*.deb)
[[ -f $package ]] || fail "cpack made no package"

make_root
cp "$package" "$root/tmp/"
echo "check_fresh_debian: installing $(basename "$package")"
in_root 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/*.deb' >"$root/install.log" 2>&1 ||
    fail "the package did not install: $(tail "$root/install.log")"
shows_library "the installed tessaly" 'cd /root && dbus-run-session -- tessaly'
echo "check_fresh_debian: ./run.sh, ./test.sh and the package work on a fresh Debian 12"
