#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/deps.sh"
bash "$here/scripts/build.sh"
build="${BRINDLEX_BUILD_DIR:-$here/build}"
exec "$build/app/brindlex" "$@"
