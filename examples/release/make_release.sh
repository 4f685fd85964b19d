#!/usr/bin/env bash
# Makes the sample release's archive beside this script: a multi-volume RAR 5
# set, starglide.part1.rar onwards, of a small demo tree, with an archive
# comment and one entry (keys/serial.txt) encrypted with the installer's
# fixed password. file_id.diz and noc.nfo are committed beside it.
#
# The bundled installer (dist/InstallPr/, made by scripts/bundle.sh when it is
# not there yet) is copied beside the archives as a release carries it: the
# program InstallPr at the folder's top, so a double click in a file manager
# starts it with the release folder as its current directory, and its lib/,
# plugins/, fonts/, licences/ and qt.conf beside it; InstallPr.exe, the
# Windows program (dist/windows/, made by scripts/bundle-windows.sh), too
# when it was made.
#
# Idempotent for the archives: does nothing to them while the set is intact
# and newer than the scripts; otherwise it builds the set afresh. The tree's
# bytes and dates are fixed, so every build holds the same files.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
name=starglide
password='JGSLAX_TQEZCGJO_HAUB_AGT_nSJSSX.LCCTSZCV'

# The set is up to date when its first volume is newer than the scripts and
# the whole set tests intact (which also finds a missing volume).
up_to_date() {
  local first="$here/$name.part1.rar"
  [ -f "$first" ] && [ "$first" -nt "$0" ] && [ "$first" -nt "$here/append_volume.py" ] &&
    unrar t -idq -p"$password" "$first" >/dev/null 2>&1
}

copy_bundle() {
  [ -x "$repo/dist/InstallPr/InstallPr" ] || "$repo/scripts/bundle.sh" --no-archive
  rm -rf "$here/InstallPr" "$here/qt.conf" "$here/lib" "$here/plugins" "$here/fonts" "$here/licences"
  cp -a "$repo/dist/InstallPr/." "$here/"
  echo "make_release: copied the bundled installer into $here"
  # The Windows program, one file, when scripts/bundle-windows.sh made it.
  rm -f "$here/InstallPr.exe"
  if [ -f "$repo/dist/windows/InstallPr.exe" ]; then
    cp "$repo/dist/windows/InstallPr.exe" "$here/"
    echo "make_release: copied InstallPr.exe into $here"
  fi
}

if up_to_date; then
  echo "make_release: $here is up to date"
  copy_bundle
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tree/Starglide"
mkdir -p "$tree/docs" "$tree/data" "$tree/keys" "$tree/logs"

crlf() { sed 's/$/\r/'; }

crlf >"$tree/readme.txt" <<'TXT'
Starglide 1.0
=============

A small starfield demo. Run starglide.exe from the folder it was installed
to; press Esc to leave, Space to pause the stars.

See docs/history.txt for what changed, and keys/serial.txt for the key.
TXT

crlf >"$tree/docs/history.txt" <<'TXT'
1.0   First public release.
0.9   Faster star sort, fewer flickers on slow cards.
0.8   Palette fades between scenes.
TXT

crlf >"$tree/keys/serial.txt" <<'TXT'
Serial: NOC-1998-STAR-GLIDE
TXT

# An empty file, as a fresh install leaves it.
: >"$tree/logs/starglide.log"

# 160 KiB of bytes that do not compress, so the data spans several volumes and
# the progress bar has a long entry to show.
python3 - "$tree/data/stars.dat" <<'PY'
import hashlib, sys
block, out = b"starglide", bytearray()
while len(out) < 160 * 1024:
    block = hashlib.sha256(block).digest()
    out += block
open(sys.argv[1], "wb").write(out[:160 * 1024])
PY

find "$work/tree" -exec touch -h -d '1998-06-20 20:00:00' {} +

printf 'Starglide 1.0 - Night Owl Crew 1998\r\nInstall with the installer in this folder.\r\n' >"$work/comment.txt"

# Every entry except the key, in volumes of 40 KiB, without a quick-open
# record so the key's volume can be appended.
(cd "$work/tree" && rar a -idq -qo- -m3 -v40k -r -x'Starglide/keys/serial.txt' \
  -z"$work/comment.txt" "$work/$name.rar" Starglide)
(cd "$work/tree" && rar a -idq -qo- -m3 -p"$password" "$work/key.rar" Starglide/keys/serial.txt)

volumes=()
while IFS= read -r volume; do volumes+=("$volume"); done < <(cd "$work" && ls "$name".part*.rar | sort -V)
last="${volumes[-1]}"
count="${#volumes[@]}"
next="$(printf '%s.part%0*d.rar' "$name" "${#count}" $((count + 1)))"
# rar widens the number when the set reaches ten volumes; keep below that.
[ "${#next}" -eq "${#last}" ] || { echo "make_release: too many volumes" >&2; exit 1; }
python3 "$here/append_volume.py" "$work/$last" "$work/key.rar" "$work/$next"
volumes+=("$next")

unrar t -idq -p"$password" "$work/${volumes[0]}"

rm -f "$here/$name".part*.rar
for volume in "${volumes[@]}"; do
  mv "$work/$volume" "$here/$volume"
done
echo "make_release: made ${volumes[*]} in $here"
copy_bundle
