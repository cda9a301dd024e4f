#!/bin/sh
# Runs a test program against a keyring of its own, or against none at all, in a home of its own
# so that no desktop keyring of the person running the tests is read or written.
#   with_keyring.sh unlocked <program> [arguments…]   a private session bus with gnome-keyring's
#                                                     Secret Service, its login keyring unlocked
#   with_keyring.sh none <program> [arguments…]       no session bus at all
# The program learns which from VELMORA_TEST_KEYRING.
set -eu
mode=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 0700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/runtime" VELMORA_TEST_KEYRING="$mode"
# Nothing to fall back on: no bus address, no bus socket in the runtime folder, no display to
# start a bus for.
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
case "$mode" in
  none)
    "$@"
    ;;
  unlocked)
    # The daemon creates the login keyring with this password and unlocks it; it ends with the bus.
    dbus-run-session -- sh -c 'printf %s test-keyring-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' \
      with_keyring "$@"
    ;;
  *)
    echo "with_keyring.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
