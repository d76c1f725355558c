#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
build="${BRINDLEX_BUILD_DIR:-$here/build}"
if [ -x "$build/app/brindlex" ]; then
  exec "$build/app/brindlex" "$@"
fi
echo "Brindlex: the desktop application is not part of this tree yet."
echo "Built so far: the core libraries, their tests and benchmarks under $build."
echo "Running the store benchmark instead:"
exec "$build/bench/store_bench"
