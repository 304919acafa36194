#!/bin/bash
# Builds Tessaly Studio, installing what is missing, and starts it.
set -euo pipefail
root=$(dirname "$0")

TESSALY_PRESET=release "$root/scripts/build.sh" suite

launcher=$root/build/bin/tessaly

# The programs talk to one another over the session bus.
if dbus-send --session --dest=org.freedesktop.DBus --print-reply / org.freedesktop.DBus.Peer.Ping &>/dev/null; then
    exec "$launcher" "$@"
fi
exec dbus-run-session -- "$launcher" "$@"
