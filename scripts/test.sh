#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
# BRINDLEX_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer.
# Each stage prints its time ("stage <configuration> build: N s").
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
config=regular
extra=()
if [ "${BRINDLEX_SANITIZE:-OFF}" = "ON" ]; then
  config=sanitizer
  export BRINDLEX_BUILD_DIR="${BRINDLEX_BUILD_DIR:-$here/build-sanitize}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"
  # The X clients the tests start need no OpenGL: the GL driver the toolkit loads for a window keeps
  # a buffer until exit and is unloaded before the leak check, so no suppression can name it.
  export QT_XCB_GL_INTEGRATION="${QT_XCB_GL_INTEGRATION:-none}"
  # The suite does not run the benchmarks; the regular build still compiles them.
  extra+=(-DBRINDLEX_BUILD_BENCH=OFF)
  # clang builds the instrumented code in about half the time gcc takes, and a second compiler
  # reads the code too.
  if command -v clang++ >/dev/null 2>&1; then
    extra+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fi
fi
start=$SECONDS
bash "$here/scripts/build.sh" -DBRINDLEX_SANITIZE="${BRINDLEX_SANITIZE:-OFF}" "${extra[@]}"
echo "stage $config build: $((SECONDS - start)) s"
build="${BRINDLEX_BUILD_DIR:-$here/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build"
start=$SECONDS
status=0
ctest --output-on-failure -j "$(bash "$here/scripts/test-jobs.sh")" --timeout 600 || status=$?
echo "stage $config suite: $((SECONDS - start)) s"
exit $status
