#!/usr/bin/env bash
# The window of InstallPr.exe under Wine, in Xvfb with icewm: the sample
# release's window appears at its designed place and size (a screenshot is
# kept), a click on Install installs the release exactly as `unrar x` unpacks
# it (the boxes on the way answered with Enter), and a close request sent as
# the window manager sends it (its close action, WM_DELETE_WINDOW) ends the
# program with exit code 0: once on the main page and once while a box is up.
# Every wait has a time limit; none is a fixed sleep.
#
#   tests/windows/window_test.sh <build folder> [screenshot.png]
#
# Uses WINEPREFIX when it names a prepared prefix (wine_tests.sh passes its
# own); otherwise makes a fresh one in a temporary folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:?build folder}" && pwd)"
shot="${2:-$build/windows-window.png}"
exe="$build/app/InstallPr.exe"
[ -f "$exe" ] || { echo "window test: $exe is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/installpr-window.XXXXXX")
own_prefix=0
if [ -z "${WINEPREFIX:-}" ] || [ ! -d "$WINEPREFIX/drive_c" ]; then
  export WINEPREFIX="$work/prefix" WINEARCH=win64
  own_prefix=1
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ $own_prefix = 1 ]; then
  (cd "$work" && DISPLAY='' wineboot -i >/dev/null 2>&1)
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi
# The window opens under the display below: no Wine process of before stays.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# The sample release, made by its own script in a copy of its folder. The
# script copies the Linux bundle beside the archives; a placeholder stands in
# for it here and is left out of the release.
sample="$work/sample"
mkdir -p "$sample/examples/release" "$sample/dist/InstallPr"
cp "$root"/examples/release/{make_release.sh,append_volume.py,file_id.diz,noc.nfo} \
  "$sample/examples/release/"
: >"$sample/dist/InstallPr/InstallPr"
chmod +x "$sample/dist/InstallPr/InstallPr"
"$sample/examples/release/make_release.sh" >/dev/null
password=$(sed -n "s/^password='\(.*\)'$/\1/p" "$root/examples/release/make_release.sh")
c="$WINEPREFIX/drive_c"
release="$c/release"
rm -rf "$release" "$c/tmp"
mkdir -p "$release"
cp "$sample"/examples/release/{*.rar,file_id.diz,noc.nfo} "$release/"
cp "$exe" "$release/InstallPr.exe"
expected="$work/expected"
mkdir -p "$expected"
(cd "$expected" && unrar x -idq -p"$password" "$release/starglide.part1.rar" >/dev/null)

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
fail() { echo "window test: $*" >&2; exit 1; }
# wait_for <seconds> <command...>: true once the command succeeds in time.
wait_for() {
  local limit=$1; shift
  local until_=$(awk -v a="$(now)" -v l="$limit" 'BEGIN { printf "%.2f", a + l }')
  while ! "$@" >/dev/null 2>&1; do
    awk -v u="$until_" -v n="$(now)" 'BEGIN { exit !(n > u) }' && return 1
    sleep 0.05
  done
}
window_of() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_of "$1")" ]; }
exited() { ! kill -0 "$1" 2>/dev/null; }

icewm >/dev/null 2>&1 &
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "icewm did not start"
caption='^Night Owl Crew Installer 1998'

# start <log>: runs the program in the release folder, waits for its window.
start() {
  cd "$RELEASE"
  started=$(now)
  wine InstallPr.exe &
  pid=$!
  wait_for 60 has_window "$caption" || fail "no window within 60 s"
  echo "window test: window shown $(since "$started") s after the start"
  window=$(window_of "$caption")
}
# close_and_check: the window manager's close request; the program ends with 0.
close_and_check() {
  icesh -window "$window" close
  wait_for 30 exited "$pid" || fail "the program did not end within 30 s of a close request"
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "the program ended with exit code $status after a close request"
}
# Clicks the Install caption's centre (client coordinates) and waits until the
# installation shows (its first box, or the destination made). A window
# manager may take a click on a window that is not yet active for itself, so
# the window is activated first, and a click that started nothing while the
# caption was still there is given again, as a user would.
click_install() {
  local try
  for try in 1 2 3; do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool mousemove --window "$window" 81 262 click 1
    wait_for 10 sh -c "[ -d '$C/tmp' ] || xdotool search --onlyvisible --name '^Information\$' | grep -q ." &&
      return 0
  done
  fail "three clicks on Install started no installation"
}

# 1. The main page: place and size, the screenshot, then a close request.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "269,111,505,289" ] ||
  fail "the client area is at $X,$Y, $WIDTH x $HEIGHT; designed: 269,111, 505 x 289"
import -window root "$SHOT"
close_and_check
echo "window test: main page at its place; a close request ended the program with 0"

# 2. Install by a click; every box on the way is answered with Enter.
start
click_install
installed() { diff -r "$EXPECTED" "$C/tmp" >/dev/null 2>&1; }
boxes=0
deadline=$(awk -v a="$(now)" 'BEGIN { printf "%.2f", a + 120 }')
while ! installed || has_window '^Information$'; do
  awk -v u="$deadline" -v n="$(now)" 'BEGIN { exit !(n > u) }' &&
    {
      import -window root "${SHOT%.png}-failed.png"
      fail "the release was not installed within 120 s: $(diff -rq "$EXPECTED" "$C/tmp" 2>&1 | head -5)"
    }
  if box=$(window_of '^Information$') && [ -n "$box" ]; then
    # Enter goes to the box once it has the focus. icewm does not always
    # activate a modal box on request, so the box is also given the input
    # focus itself; a key that came too early is sent again on the next
    # round, within the overall limit.
    xdotool windowactivate "$box" 2>/dev/null || true
    timeout 3 xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key --clearmodifiers Return 2>/dev/null || true
    if wait_for 3 sh -c "! xdotool search --onlyvisible --name '^Information\$' | grep -qx '$box'"; then
      boxes=$((boxes + 1))
    fi
  fi
  sleep 0.05
done
echo "window test: installed by a click, identical to unrar x ($boxes boxes answered)"
close_and_check

# 3. A close request while a box is up: the box closes, the program ends with 0.
rm -rf "$C/tmp"
start
click_install
wait_for 60 has_window '^Information$' || fail "no box came up after Install"
close_and_check
echo "window test: a close request with a box up ended the program with 0"
SESSION

RELEASE="$release" C="$c" EXPECTED="$expected" SHOT="$shot" \
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh"
echo "window test: screenshot in $shot"
