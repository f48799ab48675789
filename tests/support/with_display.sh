#!/usr/bin/env bash
# Runs a command on a private virtual display. Xvfb picks a free display number itself
# (-displayfd) and reports it once it accepts connections, so displays started side by side, by
# tests of one run or of several builds on one machine, never race for a number.
set -euo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/lirafon-display-XXXXXX")
Xvfb -displayfd 3 -screen 0 "${LIRAFON_XVFB_SCREEN:-2560x1600x24}" -nolisten tcp \
  3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
until [ -s "$dir/display" ] && grep -q '^[0-9]' "$dir/display"; do
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start:" >&2; cat "$dir/log" >&2; exit 1; }
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
"$@"
