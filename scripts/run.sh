#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client on the real network. With --local first,
# it starts a network of this machine's own and the client logged in to it (see README.md).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
build="${BRINDLEX_BUILD_DIR:-$here/build}"
if [ "${1:-}" = "--local" ]; then
  shift
  local_network="$build/tests/demo/brindlex-local-network"
  if [ ! -x "$local_network" ]; then
    echo "run.sh: $local_network is missing; it is built with the tests (BRINDLEX_BUILD_TESTS=ON)" >&2
    exit 1
  fi
  exec "$local_network" --window "$build/app/brindlex" --harness "$build/tests/harness/brindlex-harness" "$@"
fi
exec "$build/app/brindlex" "$@"
