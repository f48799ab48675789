#!/usr/bin/env bash
# Runs a command in a private D-Bus session with an unlocked keyring, so the secure store can be
# tested against a real Secret Service without touching the user's own keyring.
set -euo pipefail
if [ -z "${LIRAFON_KEYRING_SESSION:-}" ]; then
  export LIRAFON_KEYRING_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
export $(echo -n "lirafon-test" | gnome-keyring-daemon --unlock --components=secrets)
exec "$@"
