#!/usr/bin/env bash
# Runs one Windows test program under Wine in the prefix that WINEPREFIX names, then waits for the
# Wine server to end, so that the next run starts clean. With --new-prefix it makes that prefix anew
# instead (slow; once per ctest run).
set -uo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
export WINEDEBUG=-all
# A new prefix would otherwise offer to install Mono and Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${1-}" = --new-prefix ]; then
  wineserver -k 2>/dev/null
  rm -rf "$WINEPREFIX"
  wineboot --init &&
    # The test screen has no window manager: Wine then manages its windows itself instead of
    # waiting, on each hide or close, for a window manager that never answers.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
  status=$?
else
  # The tests' recorder beside the programs stands in for the system's dwmapi.dll.
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;dwmapi=n" wine "$@"
  status=$?
fi
wineserver -w
exit $status
