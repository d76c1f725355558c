#!/usr/bin/env bash
# How many ctest slots to use: two per core. A test takes two slots (tests/CMakeLists.txt sets
# PROCESSORS), so no more tests than cores work at once; a test labelled "io" mostly waits on
# sockets, processes or timers and takes one, so those overlap with the rest.
set -euo pipefail
echo $((2 * $(nproc)))
