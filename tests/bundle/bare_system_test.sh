#!/usr/bin/env bash
# The bundle on a bare system: dist/InstallPr/ runs in a minimal Debian root
# (tests/bundle/bare_root.sh) that has no Qt, no fonts and no build tools,
# against an Xvfb of the host. It must
# - look exactly like the program of the normal build on the host, on the
#   main page and on the noc.nfo view (the whole window compared pixel by pixel);
# - install the sample release intact (compared with unrar's extraction);
# - end with exit code 0 on Alt+F4;
# - load every library it carries from its own folder;
# - say in words which system library is missing when one is, and end with
#   exit code 1 instead of aborting.
#
# Usage: bare_system_test.sh [reference program]   (default build/app/InstallPr)
# Needs root (chroot, mount namespace). Run scripts/bundle.sh first.
# KEEP_LOGS=1 leaves the programs' messages in /tmp/{reference,bundle,missing}.log.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo="$(pwd)"
started=$(date +%s)
reference="$(realpath "${1:-build/app/InstallPr}")"
bundle="$repo/dist/InstallPr"
release_source="$repo/examples/release"
password='JGSLAX_TQEZCGJO_HAUB_AGT_nSJSSX.LCCTSZCV'

fail() {
  echo "bare_system_test: FAILED: $*" >&2
  exit 1
}
. "$repo/tests/support/xvfb.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root for chroot"
[ -x "$reference" ] || fail "no reference program at $reference"
[ -x "$bundle/InstallPr" ] || fail "no bundle at $bundle (run scripts/bundle.sh)"
"$release_source/make_release.sh" >/dev/null

root="$(tests/bundle/bare_root.sh)"

# The root is bare: no Qt, no fonts, no compiler or build tools.
[ -z "$(find "$root" -name 'libQt*' -print -quit)" ] || fail "the root has Qt"
[ -z "$(find "$root/usr/share/fonts" "$root/usr/local/share/fonts" -type f -print -quit 2>/dev/null)" ] ||
  fail "the root has fonts"
[ -z "$(find "$root/etc/fonts" -print -quit 2>/dev/null)" ] || fail "the root has a font configuration"
for tool in cc gcc g++ c++ cmake make ninja ld; do
  [ ! -e "$root/usr/bin/$tool" ] || fail "the root has $tool"
done

work="$(mktemp -d)"
inroot="$root/tmp/installpr-bare"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "${KEEP_LOGS:-}" ] || cp "$work"/*.log /tmp/ 2>/dev/null || true
  rm -rf "$work" "$inroot" "$root/tmp/Starglide"
}
trap cleanup EXIT

# The release as it travels: archives, file_id.diz, noc.nfo and the bundle at
# its top. The host's copy runs the reference program.
mkdir -p "$work/release" "$inroot"
cp "$release_source"/*.rar "$release_source/file_id.diz" "$release_source/noc.nfo" "$work/release/"
cp -a "$work/release/." "$inroot/"
cp -a "$bundle/." "$inroot/"
rm -rf "$root/tmp/Starglide"

start_xvfb "$work" 1024x768

# The window stands at its designed place (269, 111), 505 x 289, with no frame.
window_area=505x289+269+111
# Shoots the window, with shot_when or settled_shot ($1), into $2 once it
# shows what the check after the name looks for. The pointer rests on the
# picture first, so no caption is highlighted. A shot that never does is kept
# as it is: the comparisons below judge it.
shot() {
  local take=$1 file=$2
  shift 2
  move_pointer 520 150
  "$take" "$file" "$window_area" "$@" ||
    echo "bare_system_test: $(basename "$file") did not come in time" >&2
}
window_id() {
  timeout 20 xdotool search --sync --name '^Night Owl Crew Installer 1998' | head -n 1
}

# Shoots the main page and the noc.nfo view into $1-main.png and $1-view.png,
# and waits for the main page to come back after Ok; sets window to the
# window's id.
shoot_pages() {
  window=$(window_id)
  [ -n "$window" ] || fail "no window appeared"
  shot settled_shot "$1-main.png" picture_shown 1
  click 399 372 # View noc.nfo
  shot settled_shot "$1-view.png" differs_in "$1-main.png" 480x240+8+8
  # The text cursor blinks at the view's first cell; it is left out.
  mogrify -fill white -draw "rectangle 8,8 8,19" "$1-view.png"
  click 754 372 # Ok
  shot shot_when "$1-back.png" same_as "$1-main.png"
}

# The normal build on the host, with the host's installed fonts.
(cd "$work/release" && exec "$reference") 2>"$work/reference.log" &
program_pid=$!
shoot_pages "$work/reference"
close_with_alt_f4 "$window"
wait_for_end
[ "$code" = 0 ] || fail "the reference program ended with exit code $code"

# Runs the bundled program inside the root, with an empty environment but the
# display, in a mount namespace of its own so its mounts go with it. It
# replaces the shell it runs in: run it in a subshell or in the background.
run_in_root() {
  exec unshare --mount --propagation private sh -c '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount --bind /dev "$root/dev"
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    exec chroot "$root" /usr/bin/env -i DISPLAY="$DISPLAY" HOME=/root PATH=/usr/bin:/bin \
      sh -c "cd /tmp/installpr-bare && exec ./InstallPr"
  ' run "$root"
}

run_in_root 2>"$work/bundle.log" &
program_pid=$!
shoot_pages "$work/bundle"
for page in main view; do
  count=$(differing_pixels "$work/reference-$page.png" "$work/bundle-$page.png")
  [ "$count" = 0 ] || {
    cp "$work/reference-$page.png" "$work/bundle-$page.png" /tmp/
    fail "the $page page differs from the normal build's in $count pixels (see /tmp/reference-$page.png and /tmp/bundle-$page.png)"
  }
done

# Every library the bundle carries is loaded from the bundle.
program=$(readlink "/proc/$program_pid/exe")
[ "$program" = "$inroot/InstallPr" ] || fail "the running program is $program"
while read -r mapped; do
  name=$(basename "$mapped")
  if [ -e "$inroot/lib/$name" ] && [ "$mapped" != "$inroot/lib/$name" ]; then
    fail "$name is loaded from $mapped instead of the bundle"
  fi
done < <(awk '$6 ~ /\.so/ { print $6 }' "/proc/$program_pid/maps" | sort -u)
grep -q "$inroot/fonts/DejaVuSansCondensed.ttf" "/proc/$program_pid/maps" ||
  fail "the bundled DejaVu Sans Condensed is not in use"

# Install: answer the comment and password boxes until the tree is complete.
mkdir -p "$work/expected"
(cd "$work/expected" && unrar x -idq -p"$password" "$work/release/starglide.part1.rar")
# The program's shown windows other than the main window: message boxes.
shown_boxes() {
  timed_xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" || true
}
box_gone() { ! shown_boxes | grep -x "$1" >/dev/null; }
# Answers a shown box with Enter once it has the keyboard, and waits for it
# to go; true when no box is shown and the tree is complete.
installed_answering_boxes() {
  local box
  box=$(shown_boxes | head -n 1)
  if [ -n "$box" ]; then
    focus_window "$box" && timed_xdotool key Return && wait_until 10 box_gone "$box"
    return 1
  fi
  [ -d "$root/tmp/Starglide" ] && diff -r "$work/expected/Starglide" "$root/tmp/Starglide" >/dev/null
}
click 336 371 # Install
wait_until 60 installed_answering_boxes || { timeout 20 import -window root /tmp/bare-install.png; false; } ||
  fail "(screen in /tmp/bare-install.png) the sample release was not installed intact: $(diff -r "$work/expected/Starglide" "$root/tmp/Starglide" 2>&1 | head -n 5)"
shot shot_when "$work/bundle-after.png" same_as "$work/reference-main.png"
[ "$(differing_pixels "$work/reference-main.png" "$work/bundle-after.png")" = 0 ] || {
  cp "$work/bundle-after.png" /tmp/bundle-after.png
  fail "the main page did not come back after the installation (see /tmp/bundle-after.png)"
}

close_with_alt_f4 "$window"
wait_for_end
[ "$code" = 0 ] || fail "the bundled program ended with exit code $code: $(cat "$work/bundle.log")"

# A system library missing: the program says which and ends with code 1.
hidden="$root/usr/lib/x86_64-linux-gnu/libxcb-xkb.so.1"
mv "$hidden" "$hidden.hidden"
(run_in_root) 2>"$work/missing.log" &
program_pid=$!
ended=yes
wait_until 20 program_ended || { ended=""; kill "$program_pid"; }
code=0
wait "$program_pid" || code=$?
program_pid=""
mv "$hidden.hidden" "$hidden"
[ -n "$ended" ] || fail "with libxcb-xkb.so.1 missing the program did not end: $(cat "$work/missing.log")"
[ "$code" = 1 ] || fail "with libxcb-xkb.so.1 missing the program ended with $code: $(cat "$work/missing.log")"
grep -q "the system library libxcb-xkb.so.1 is missing" "$work/missing.log" ||
  fail "with libxcb-xkb.so.1 missing the program said: $(cat "$work/missing.log")"

echo "bare_system_test: passed in $(($(date +%s) - started)) s (bundle $(du -sh --apparent-size "$bundle" | cut -f1))"
