#!/usr/bin/env bash
# Installs what is missing and builds everything into build/ (or $LIRAFON_BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LIRAFON_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LIRAFON_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
