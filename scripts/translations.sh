#!/usr/bin/env bash
# Refreshes the eight translation sources from the code's texts (lupdate); translators fill them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
dirs=(app widgets platform)
[ -d views ] && dirs+=(views)
for pair in spanish:es dutch:nl french:fr russian:ru polish:pl german:de italian:it estonian:et; do
  lupdate -silent -no-obsolete -locations none -target-language "${pair#*:}" "${dirs[@]}" \
    -ts "app/langs/${pair%%:*}.ts"
done
