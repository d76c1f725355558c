#!/usr/bin/env bash
# Refreshes the eight translation sources from the code's texts (lupdate); translators fill them.
# With --check, changes nothing: it runs lupdate into a copy and fails, naming each text, when a
# translatable text of the code is missing from a .ts file, a message is unfinished or left empty,
# or a file holds a text the code no longer has.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
lupdate="${LUPDATE:-lupdate}"
dirs=(app widgets platform)
[ -d views ] && dirs+=(views)
pairs=(spanish:es dutch:nl french:fr russian:ru polish:pl german:de italian:it estonian:et)

if [ "${1:-}" != "--check" ]; then
  for pair in "${pairs[@]}"; do
    "$lupdate" -silent -no-obsolete -locations none -I "$here" -target-language "${pair#*:}" "${dirs[@]}" \
      -ts "app/langs/${pair%%:*}.ts"
  done
  exit 0
fi

copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
status=0
for pair in "${pairs[@]}"; do
  name="${pair%%:*}"
  cp "app/langs/$name.ts" "$copy/$name.ts"
  # A tr() that lupdate cannot place loses its text: that fails the check too.
  if "$lupdate" -silent -no-obsolete -locations none -I "$here" -target-language "${pair#*:}" "${dirs[@]}" \
    -ts "$copy/$name.ts" 2>&1 >/dev/null | grep -i "without context\|cannot invoke"; then
    status=1
  fi
  python3 - "app/langs/$name.ts" "$copy/$name.ts" <<'PY' || status=1
import sys
import xml.etree.ElementTree as ET

def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        where = context.findtext("name")
        for message in context.iter("message"):
            key = (where, message.findtext("source"), message.findtext("comment") or "")
            found[key] = message
    return found

committed, current = messages(sys.argv[1]), messages(sys.argv[2])
problems = []
for key in current:
    if key not in committed:
        problems.append("missing from the file: %s: %r" % (key[0], key[1]))
for key in committed:
    if key not in current:
        problems.append("no longer in the code: %s: %r" % (key[0], key[1]))
for key, message in current.items():
    translation = message.find("translation")
    forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
    if translation.get("type") in ("unfinished", "vanished", "obsolete") or not all(f.strip() for f in forms):
        if key in committed:
            problems.append("unfinished: %s: %r" % (key[0], key[1]))
for line in problems:
    print("%s: %s" % (sys.argv[1], line))
sys.exit(1 if problems else 0)
PY
done
[ $status -eq 0 ] && echo "translations: every text of the code is translated in the eight languages"
exit $status
