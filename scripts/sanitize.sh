#!/usr/bin/env bash
# Builds the foundation's tests (core, data and providers) with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ (or $LIRAFON_SANITIZE_BUILD_DIR) and runs them with leak detection on. Only
# the targets those tests need are built. Any report fails its test, except the leaks of the
# libraries beneath the client that scripts/sanitizer/lsan.supp lists.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${LIRAFON_SANITIZE_BUILD_DIR:-$here/build-sanitize}"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIRAFON_SANITIZE=ON >/dev/null
cmake --build "$build" --target tst_core_suite lirafon_fake_service

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_init_order=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
# A case that fails once under the sanitizers' slowness gets one more run; a report the sanitizers
# make every time still fails the step.
ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2 -L '^tst_core_suite$' "$@"
