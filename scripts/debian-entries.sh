#!/usr/bin/env bash
# Prints the machine's own Debian apt entries, one line each:
#   types|uris|suites|components|signed-by
# An entry counts as Debian's when one of its suites is the release's code name
# (bookworm, bookworm-updates, bookworm-security, ...) and it has the main
# component. Both the deb822 files (*.sources) and the one-line format
# (sources.list, *.list) are read; disabled entries are skipped. No host is
# named here: whatever mirror or proxy the machine uses is what we use.
#
# With --mirror it prints only the first URI of the first such entry that
# serves the release itself (not -updates or -security).
set -euo pipefail

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "debian-entries: /etc/os-release names no release code name" >&2; exit 1; }

entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types != "" && enabled != "no")
          print types "|" uris "|" suites "|" comps "|" signed
        types = uris = suites = comps = signed = ""; enabled = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        line = $0
        key = tolower(line); sub(/:.*/, "", key)
        value = line; sub(/^[^:]*:[[:space:]]*/, "", value); sub(/[[:space:]]+$/, "", value)
        if (key == "types") types = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") comps = value
        else if (key == "signed-by") signed = value
        else if (key == "enabled") enabled = tolower(value)
      }
      END { flush() }
    ' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '
      /^[[:space:]]*(#|$)/ { next }
      {
        i = 1; type = $i; i++; signed = ""
        if ($i ~ /^\[/) {
          opts = ""
          while (i <= NF) { opts = opts " " $i; if ($i ~ /\]$/) { i++; break } i++ }
          if (match(opts, /signed-by=[^] ]+/)) signed = substr(opts, RSTART + 10, RLENGTH - 10)
        }
        uri = $i; i++; suite = $i; i++; comps = ""
        for (; i <= NF; i++) comps = comps (comps == "" ? "" : " ") $i
        print type "|" uri "|" suite "|" comps "|" signed
      }
    ' "$f"
  done
}

debian_entries() {
  entries | awk -F'|' -v code="$codename" '
    {
      n = split($3, s, /[[:space:]]+/); ours = 0
      for (j = 1; j <= n; j++) if (s[j] == code || index(s[j], code "-") == 1) ours = 1
      if (ours && (" " $4 " ") ~ / main /) print
    }'
}

if [ "${1:-}" = "--mirror" ]; then
  debian_entries | awk -F'|' -v code="$codename" '
    {
      n = split($3, s, /[[:space:]]+/)
      for (j = 1; j <= n; j++) if (s[j] == code) { split($2, u, /[[:space:]]+/); print u[1]; exit }
    }'
else
  debian_entries
fi
