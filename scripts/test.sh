#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# BRINDLEX_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
if [ "${BRINDLEX_SANITIZE:-OFF}" = "ON" ]; then
  export BRINDLEX_BUILD_DIR="${BRINDLEX_BUILD_DIR:-$here/build-sanitize}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"
fi
bash "$here/scripts/build.sh" -DBRINDLEX_SANITIZE="${BRINDLEX_SANITIZE:-OFF}"
build="${BRINDLEX_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
