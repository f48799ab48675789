#!/usr/bin/env bash
# Runs a command in a private D-Bus session with an unlocked keyring, so the secure store can be
# tested against a real Secret Service without touching the user's own keyring: the daemon keeps
# its keyring files in a temporary home, and both are gone when the command ends.
set -euo pipefail
if [ -z "${LIRAFON_KEYRING_SESSION:-}" ]; then
  export LIRAFON_KEYRING_SESSION=1
  keyring_home=$(mktemp -d "${TMPDIR:-/tmp}/lirafon-keyring-XXXXXX")
  trap 'rm -rf "$keyring_home"' EXIT
  mkdir -m 700 "$keyring_home/run"
  # Not exec: the trap must run once the session has ended.
  HOME="$keyring_home" XDG_DATA_HOME="$keyring_home/data" XDG_RUNTIME_DIR="$keyring_home/run" \
    dbus-run-session -- "$0" "$@"
  exit
fi
# In the foreground (sent to the background here) the daemon does not detach, so its process id
# is known and it can be stopped with the session.
printf %s lirafon-test | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
daemon=$!
trap 'kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/keyring/control" ] && break
  kill -0 "$daemon" 2>/dev/null || { echo "gnome-keyring-daemon did not start" >&2; exit 1; }
  sleep 0.05
done
"$@"
