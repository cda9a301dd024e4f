#!/usr/bin/env bash
# scripts/run keeps Qt WebEngine's sandbox for a normal user. The web engine turns its sandbox off
# ("Sandboxing disabled by user.") whenever QTWEBENGINE_DISABLE_SANDBOX is set, whatever its
# value, so scripts/run may set it for root only. Checked in two ways:
#  1. the environment scripts/run builds (scripts/webengine-env): the variable is 1 for root and
#     absent for an unprivileged user;
#  2. given the program, it is started offscreen with that environment (and its web engine started
#     at once, VELMORA_WEBVIEW_AT_START), once as root and once as an unprivileged user, and the
#     web engine's message must appear for root only.
# The suite runs as root here; the unprivileged user is "nobody", reached with setpriv (or
# runuser). Run by a normal user, the script checks that user directly and skips the root half.
# Usage: check_run_sandbox.sh <source-dir> [<velmora executable>]
set -uo pipefail
source_dir="$1"
program="${2:-}"
env_script="$source_dir/scripts/webengine-env"
message="Sandboxing disabled by user."
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  elif command -v runuser >/dev/null; then
    as_user=(runuser -u nobody --)
  else
    echo "SKIP: neither setpriv nor runuser can run a check as an unprivileged user"
    exit 77
  fi
else
  as_user=()
fi

# What scripts/run leaves in QTWEBENGINE_DISABLE_SANDBOX: its value, or "unset".
value_for() {
  "$@" env -u QTWEBENGINE_DISABLE_SANDBOX bash -c '. "$1"; echo "${QTWEBENGINE_DISABLE_SANDBOX-unset}"' _ "$env_script"
}

if [ "$(id -u)" -eq 0 ]; then
  [ "$(value_for)" = 1 ] || fail "root: scripts/run does not set QTWEBENGINE_DISABLE_SANDBOX=1"
fi
[ "$(value_for "${as_user[@]}")" = unset ] || fail "an unprivileged user gets QTWEBENGINE_DISABLE_SANDBOX from scripts/run"

# Starts the program with the environment scripts/run gives the user, until its application shell
# is up (at most 60 s), and prints what it wrote.
run_program() {
  local home out pid
  home="$(mktemp -d)"
  chmod 0755 "$home"
  [ $# -gt 0 ] && chown 65534:65534 "$home"
  out="$home/output"
  "$@" env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen VELMORA_WEBVIEW_AT_START=1 \
    bash -c '. "$1"; exec "$2"' _ "$env_script" "$program" >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 1 120); do
    grep -q "Stage: application shell" "$out" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  pkill -TERM -P "$pid" 2>/dev/null
  kill -TERM "$pid" 2>/dev/null
  sleep 1
  pkill -KILL -P "$pid" 2>/dev/null
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  cat "$out"
  rm -rf "$home"
}

if [ -n "$program" ] && [ "$(id -u)" -eq 0 ]; then
  root_output="$(run_program)"
  grep -q "Stage: web view environment" <<<"$root_output" || fail "root: the program did not reach its web view stage"
  grep -qF "$message" <<<"$root_output" || fail "root: the web engine did not report its sandbox off (the check could not see it)"
  user_output="$(run_program "${as_user[@]}")"
  grep -q "Stage: web view environment" <<<"$user_output" || fail "unprivileged user: the program did not reach its web view stage"
  if grep -qF "$message" <<<"$user_output"; then
    fail "unprivileged user: the web engine runs without its sandbox"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "scripts/run keeps the web engine's sandbox for a normal user"
