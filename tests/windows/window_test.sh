#!/usr/bin/env bash
# The window of InstallPr.exe under Wine, in Xvfb with icewm, on the sample
# release. First the Win32 face's tests that need a display and a window
# manager: the cases every face must agree on and the face's own key cases
# (Win32FaceTests.exe), and the window as a screen reader sees it through
# MSAA, with the release installed by presses alone (ScreenReaderTests.exe).
# Then the window driven as a user drives it: the window at its designed place
# and size with its captions' ink in their designed boxes (a screenshot is
# kept); the release installed by a click exactly as `unrar x` unpacks it,
# the comment's and the password's boxes on the way; a new folder made with
# Makedir, opened in the folder list and taken with Ok, and the release
# installed there; the program started as SETUP.EXE titling its error report
# Setup; a missing volume asked for until it is back, and given up with
# Cancel, ending in an Error box with the window still up; a close request
# sent as the window manager sends it (its close action, WM_DELETE_WINDOW)
# ending the program with exit code 0 after each of these, once with a box
# up; and the release installed by keys alone (Tab, Enter, Enter for each
# box), the caption with the keyboard lit and framed. Places come from the
# design table (DesignTable.exe prints Installer/FormDesign.cpp's table).
# Every wait has a time limit; none is a fixed sleep. GTEST_FILTER, when set,
# goes to the test programs.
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
tests="$build/tests/windows"
for program in "$exe" "$tests"/{DesignTable,Win32FaceTests,ScreenReaderTests}.exe; do
  [ -f "$program" ] || { echo "window test: $program is missing" >&2; exit 1; }
done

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
expected="$c/expected"
rm -rf "$expected"
mkdir -p "$expected" "$c/tests"
(cd "$expected" && unrar x -idq -p"$password" "$release/starglide.part1.rar" >/dev/null)
cp "$tests"/{DesignTable,Win32FaceTests,ScreenReaderTests}.exe "$c/tests/"
# The design table, from the program's own.
design="$work/design.tsv"
(cd "$c" && DISPLAY='' wine 'C:\tests\DesignTable.exe' | tr -d '\r' >"$design")
grep -q '^client' "$design" || { echo "window test: DesignTable.exe printed no table" >&2; exit 1; }
# The windows open under the display below: no Wine process of before stays.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
fail() {
  echo "window test: $*" >&2
  import -window root "${SHOT%.png}-failed.png" 2>/dev/null || true
  echo "window test: windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
  exit 1
}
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
# at <name> [dx dy]: a point of a control in client coordinates, from the
# design table: its centre, or dx, dy from its top left corner.
at() {
  awk -F'\t' -v name="$1" -v dx="${2:-}" -v dy="${3:-}" '$1 == name {
    if (dx == "") print int($3 + $5 / 2), int($4 + $6 / 2); else print $3 + dx, $4 + dy; found = 1 }
    END { exit !found }' "$DESIGN"
}
has_window() { [ -n "$(window_of "$1")" ]; }
exited() { ! kill -0 "$1" 2>/dev/null; }

icewm >/dev/null 2>&1 &
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "icewm did not start"
caption='^Night Owl Crew Installer 1998'

# The Win32 face's tests that need a display and a window manager.
cd "$C/tests"
for program in Win32FaceTests ScreenReaderTests; do
  started=$(now)
  INSTALLPR_WINE_RELEASE='C:\release' INSTALLPR_WINE_EXPECTED='C:\expected' \
    wine "C:\\tests\\$program.exe" --gtest_brief=1 ${GTEST_FILTER:+--gtest_filter=$GTEST_FILTER} ||
    fail "$program failed"
  echo "window test: $program passed in $(since "$started") s"
done
rm -rf "$C/tmp"

# start <log>: runs the program in the release folder, waits for its window.
start() {
  cd "$RELEASE"
  started=$(now)
  if [ -n "${TRACE_LOG:-}" ]; then
    WINEDEBUG=fixme+explorerframe wine "${EXE:-InstallPr.exe}" 2>"$TRACE_LOG" &
  else
    wine "${EXE:-InstallPr.exe}" &
  fi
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
# click <x> <y>: a click at a point of the client area, the window active.
# click_on <name> [dx dy]: a click at a control's point (at).
click() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
click_on() {
  local point
  point=$(at "$@") || fail "no control $1 in the design table"
  # shellcheck disable=SC2086
  click $point
}
# keys <key...>, type_text <text>: keys to the window, which is given the
# input focus first (after a box closes, icewm does not always give it back).
keys() {
  timeout 3 xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}
type_text() {
  timeout 3 xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool type --delay 20 "$1"
}
# Clicks the Install caption's centre (client coordinates) and waits until the
# installation shows (its first box, or the destination made). A window
# manager may take a click on a window that is not yet active for itself, so
# the window is activated first, and a click that started nothing while the
# caption was still there is given again, as a user would.
click_install() {
  local try
  for try in 1 2 3; do
    click_on But1
    wait_for 10 sh -c "[ -d '$C/tmp' ] || xdotool search --onlyvisible --name '^Information\$' | grep -q ." &&
      return 0
  done
  fail "three clicks on Install started no installation"
}

# client_shot <name>: the client area's picture in <name>.png, beside the kept
# screenshot. The checks of caption_ink.py on it:
client_shot() {
  import -window root "${SHOT%.png}-$1-screen.png" &&
    convert "${SHOT%.png}-$1-screen.png" -crop "505x289+$X+$Y" +repage "${SHOT%.png}-$1.png"
}
captions_as_designed() { client_shot "$1" && python3 "$ROOT/tests/windows/caption_ink.py" "${SHOT%.png}-$1.png" "$ROOT/Installer/art/Background.png" "$DESIGN"; }
text_art_touches() { client_shot "$1" && python3 "$ROOT/tests/windows/caption_ink.py" --viewer "${SHOT%.png}-$1.png" "$DESIGN"; }
# focused_on <name> <shot name>: the main page with that caption alone lit and framed.
focused_on() { client_shot "$2" && python3 "$ROOT/tests/windows/caption_ink.py" --focused "$1" "${SHOT%.png}-$2.png" "$ROOT/Installer/art/Background.png" "$DESIGN"; }

# 1. The main page: place and size, the screenshot, then a close request.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
designed=$(awk -F'\t' '$1 == "client" { print $2 "," $3 "," $4 "," $5 }' "$DESIGN")
[ "$X,$Y,$WIDTH,$HEIGHT" = "$designed" ] ||
  fail "the client area is at $X,$Y, $WIDTH x $HEIGHT; designed: $designed (left, top, width, height)"
xdotool mousemove 0 0
captions_as_designed main || fail "the captions are not drawn at their designed places"
python3 "$ROOT/tests/windows/caption_ink.py" --bold "${SHOT%.png}-main.png" "$ROOT/Installer/art/Background.png" "$DESIGN" ||
  fail "the captions, bold by design, are not drawn bold"
cp "${SHOT%.png}-main-screen.png" "$SHOT"
close_and_check
echo "window test: main page at its place, its captions' ink in their designed boxes; a close request ended the program with 0"

# answer_boxes <key> <seconds> <done command...>: answers every box (a window
# captioned Information, Warning, Error or Setup) with the key until the
# command succeeds; the captions of the boxes answered, in order, are left in
# ANSWERED, the number of keys sent in BOX_KEYS. quiet <command...>: the
# command succeeds and no box is up.
answer_boxes() {
  local key=$1 limit=$2; shift 2
  local deadline box name
  deadline=$(awk -v a="$(now)" -v l="$limit" 'BEGIN { printf "%.2f", a + l }')
  ANSWERED=""
  BOX_KEYS=0
  while ! "$@" >/dev/null 2>&1; do
    awk -v u="$deadline" -v n="$(now)" 'BEGIN { exit !(n > u) }' && return 1
    box=$(window_of "$BOXES")
    if [ -n "$box" ]; then
      name=$(xdotool getwindowname "$box" 2>/dev/null || true)
      # The key goes to the box once it has the focus. icewm does not always
      # activate a modal box on request, so the box is also given the input
      # focus itself; a key that came too early is sent again on the next
      # round, within the overall limit.
      xdotool windowactivate "$box" 2>/dev/null || true
      timeout 3 xdotool windowfocus --sync "$box" 2>/dev/null || true
      xdotool key --clearmodifiers "$key" 2>/dev/null || true
      BOX_KEYS=$((BOX_KEYS + 1))
      if wait_for 3 sh -c "! xdotool search --onlyvisible --name '$BOXES' | grep -qx '$box'"; then
        ANSWERED="$ANSWERED${ANSWERED:+,}$name"
      fi
    fi
    sleep 0.05
  done
}
BOXES='^(Information|Warning|Error|Setup)$'
quiet() { "$@" && [ -z "$(window_of "$BOXES")" ]; }

# The viewer: View noc.nfo shows the .nfo with its frame's lines touching
# from line to line; Ok brings the main page back as it was.
start
click_on But2
wait_for 10 text_art_touches viewer || {
  text_art_touches viewer
  fail "the viewer's text art does not touch from line to line"
}
click_on But8
xdotool mousemove 0 0
wait_for 10 captions_as_designed back || fail "Ok in the viewer did not bring the main page back as it was"
close_and_check
echo "window test: the viewer showed noc.nfo with its lines touching; Ok brought the main page back"

# 2. Install by a click; the comment's and the password's boxes are answered
# with Enter.
start
click_install
installed() { diff -r "$EXPECTED" "$C/tmp" >/dev/null 2>&1; }
answer_boxes Return 120 quiet installed ||
  fail "the release was not installed within 120 s: $(diff -rq "$EXPECTED" "$C/tmp" 2>&1 | head -5)"
[ "$ANSWERED" = "Information,Information" ] ||
  fail "the boxes on the way were $ANSWERED; expected the comment's and the password's (Information twice)"
echo "window test: installed by a click, identical to unrar x (boxes answered: $ANSWERED)"
close_and_check

# 3. A close request while a box is up: the box closes, the program ends with 0.
rm -rf "$C/tmp"
start
click_install
wait_for 60 has_window '^Information$' || fail "no box came up after Install"
close_and_check
echo "window test: a close request with a box up ended the program with 0"

# 4. The destination page: a new folder made with Makedir, opened in the
# folder list (a click on its first row, End, Enter), taken with Ok, and the
# release installed there.
rm -rf "$C/tmp"
start
click_on But4
click_on Edit1
keys End shift+Home BackSpace
type_text "New Game"
click_on But7
wait_for 10 test -d "$RELEASE/New Game" || fail "Makedir made no folder New Game in the release folder"
click_on DirectoryListBox1 48 8
keys End Return
click_on but5
click_target() { [ -d "$C/tmp" ] || [ -n "$(window_of "$BOXES")" ] || [ -n "$(ls -A "$RELEASE/New Game")" ]; }
click_on But1
wait_for 10 click_target || fail "Install started nothing after Ok"
[ ! -d "$C/tmp" ] || fail "the release went to c:\\tmp, not to the folder taken with Ok"
in_new_folder() { diff -r "$EXPECTED" "$RELEASE/New Game" >/dev/null 2>&1; }
answer_boxes Return 120 quiet in_new_folder ||
  fail "the release did not land in the new folder: $(diff -rq "$EXPECTED" "$RELEASE/New Game" 2>&1 | head -5)"
close_and_check
echo "window test: Makedir, the folder list and Ok took the release into the new folder"

# 5. Started as SETUP.EXE: Makedir with a name Windows does not allow gives
# its warning, and a folder that vanished before it is opened gives an error
# report, which carries the program's title, Setup.
rm -rf "$RELEASE/New Game"
mkdir -p "$RELEASE/Vanishing"
cp "$RELEASE/InstallPr.exe" "$RELEASE/SETUP.EXE"
EXE=SETUP.EXE start
click_on But4
click_on Edit1
keys End shift+Home BackSpace
type_text "bad|name"
click_on But7
wait_for 20 has_window '^Warning$' || fail "no warning after Makedir with bad|name"
answer_boxes Return 20 quiet true || fail "the warning did not close"
[ "$ANSWERED" = "Warning" ] || fail "the boxes were $ANSWERED; expected Makedir's warning"
rmdir "$RELEASE/Vanishing"
# A key that went elsewhere is sent again, as a user would press it again.
for try in 1 2 3; do
  click_on DirectoryListBox1 48 8
  keys End Return
  wait_for 5 has_window '^Setup$' && break
done
has_window '^Setup$' || fail "no error report captioned Setup after opening a vanished folder"
answer_boxes Return 20 quiet true || fail "the error report did not close"
[ "$ANSWERED" = "Setup" ] || fail "the boxes were $ANSWERED; expected one error report captioned Setup"
close_and_check
rm -f "$RELEASE/SETUP.EXE"
echo "window test: Makedir's warning; as SETUP.EXE the error report is captioned Setup"

# 6. A missing volume: its box asks again after OK until the volume is back,
# and the installation then completes; given up with Cancel (Escape) it ends
# in an Error box with the window still up.
rm -rf "$C/tmp"
mkdir -p "$WORK/aside"
mv "$RELEASE/starglide.part2.rar" "$WORK/aside/"
start
click_install
asked_twice() { [ "$ANSWERED" = "Information,Information,Information" ]; }
answer_boxes Return 60 asked_twice ||
  fail "the boxes were $ANSWERED; expected the comment's, then the volume's twice"
mv "$WORK/aside/starglide.part2.rar" "$RELEASE/"
answer_boxes Return 120 quiet installed ||
  fail "the release was not installed once the volume was back: $(diff -rq "$EXPECTED" "$C/tmp" 2>&1 | head -5)"
close_and_check
echo "window test: a missing volume was asked for until it was back; the release then installed whole"

rm -rf "$C/tmp"
mv "$RELEASE/starglide.part2.rar" "$WORK/aside/"
start
click_install
error_answered() { case ",$ANSWERED," in *,Error,*) return 0 ;; esac; return 1; }
answer_boxes Escape 60 quiet error_answered || fail "no Error box within 60 s; boxes answered: $ANSWERED"
[ "$ANSWERED" = "Information,Information,Error" ] ||
  fail "the boxes were $ANSWERED; expected the comment's, the volume's, then an Error"
kill -0 "$pid" 2>/dev/null || fail "the program ended after a missing volume was given up"
! installed || fail "the release installed without its second volume"
close_and_check
mv "$WORK/aside/starglide.part2.rar" "$RELEASE/"
echo "window test: a missing volume given up with Cancel ended in an Error box; the window stayed"

# 7. Keys alone: from the start, Tab gives the first command, Install, the
# keyboard (lit, with its focus rectangle: the screenshot is kept), Enter runs
# it, and each box is answered with Enter; afterwards Install has the
# keyboard again. The keys are counted from the start to the installed
# release (the window is given the input focus first, as a user's click on
# its taskbar button would; that is no key).
rm -rf "$C/tmp"
xdotool mousemove 0 0
start
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
timeout 3 xdotool windowfocus --sync "$window" 2>/dev/null || true
KEYS=0
xdotool key --clearmodifiers Tab
KEYS=$((KEYS + 1))
wait_for 10 focused_on But1 keyboard-tab || {
  focused_on But1 keyboard-tab
  fail "after the first Tab, Install is not the one caption lit and framed"
}
xdotool key --clearmodifiers Return
KEYS=$((KEYS + 1))
answer_boxes Return 120 quiet installed ||
  fail "the release was not installed by keys: $(diff -rq "$EXPECTED" "$C/tmp" 2>&1 | head -5)"
[ "$ANSWERED" = "Information,Information" ] ||
  fail "the boxes on the way were $ANSWERED; expected the comment's and the password's (Information twice)"
KEYS=$((KEYS + BOX_KEYS))
wait_for 10 focused_on But1 keyboard-installed || {
  focused_on But1 keyboard-installed
  fail "after the installation by keys, Install does not have the keyboard"
}
echo "window test: installed by keys alone, identical to unrar x: $KEYS keys from the start to the installed release"
close_and_check

# 8. The installation's progress on the taskbar button: Wine's taskbar list
# (explorerframe) draws no button progress but reports each call it gets as
# a stub, once per call, so the first calls are read from its log: the
# normal state and a value out of the release's total. (That the progress
# is cleared at the end cannot be seen there; the rules' tests hold it.)
rm -rf "$C/tmp"
TRACE_LOG="$WORK/taskbar.log" start
click_install
answer_boxes Return 120 quiet installed || fail "the release was not installed with the taskbar traced"
close_and_check
grep -q 'SetProgressState.*flags 0x2\b\|SetProgressState.*flags 2\b' "$WORK/taskbar.log" ||
  fail "no SetProgressState(normal) reached the taskbar list: $(grep -c explorerframe "$WORK/taskbar.log") explorerframe lines"
values=$(grep -c 'SetProgressValue' "$WORK/taskbar.log" || true)
[ "$values" -ge 1 ] || fail "no SetProgressValue call reached the taskbar list"
last_value=$(grep 'SetProgressValue' "$WORK/taskbar.log" | tail -1)
done_=$(sed -n 's/.*ullCompleted \([^,]*\),.*/\1/p' <<<"$last_value")
total=$(sed -n 's/.*ullTotal \([^ ]*\) .*/\1/p' <<<"$last_value")
# Wine reports a stub's call once, so only the first value shows: its total
# must be the release's size, not zero.
case "$total" in '' | 0 | 0x0) fail "the progress value came with no total: $last_value" ;; esac
echo "window test: the taskbar list got the run's progress (a value $done_ of $total)"

# set_dpi <dots per inch>: the scale Wine draws at (HKCU\Control Panel\
# Desktop\LogPixels, read when Wine starts).
set_dpi() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1" >"$C/dpi.reg"
  (cd "$C" && wine regedit /S 'C:\dpi.reg')
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
# shot_at <name> <width> <height>: the client area of the given size.
shot_at() {
  import -window root "${SHOT%.png}-$1-screen.png" &&
    convert "${SHOT%.png}-$1-screen.png" -crop "$2x$3+$X+$Y" +repage "${SHOT%.png}-$1.png"
}

# 9. At 200% (192 dpi) the client area is twice the design's; outside the
# captions it is the picture enlarged by whole pixels, each caption's ink in
# its box at twice the size. At 125%, 150% and 175% the client area keeps the
# design's proportions. Then back to 100%.
xdotool mousemove 0 0
for scale in 200:192:1010:578 125:120:631:361 150:144:758:434 175:168:884:506; do
  IFS=: read -r percent dpi width height <<<"$scale"
  set_dpi "$dpi"
  start
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH,$HEIGHT" = "$width,$height" ] ||
    fail "at $percent% the client area is $WIDTH x $HEIGHT; expected $width x $height"
  sleep 1
  shot_at "scale$percent" "$width" "$height"
  if [ "$percent" = 200 ]; then
    python3 "$ROOT/tests/windows/caption_ink.py" --scale 2 "${SHOT%.png}-scale200.png" \
      "$ROOT/Installer/art/Background.png" "$DESIGN" ||
      fail "at 200% the window is not the design enlarged by 2 with its captions in place"
    python3 "$ROOT/tests/windows/caption_ink.py" --bold --scale 2 "${SHOT%.png}-scale200.png" \
      "$ROOT/Installer/art/Background.png" "$DESIGN" ||
      fail "at 200% the captions, bold by design, are not drawn bold"
    # The viewer's code page 437 font enlarged by whole pixels: its frame's
    # lines still touch from line to line.
    read -r x y <<<"$(at But2)"
    click $((2 * x)) $((2 * y))
    sleep 1
    shot_at viewer200 "$width" "$height"
    python3 "$ROOT/tests/windows/caption_ink.py" --viewer --scale 2 "${SHOT%.png}-viewer200.png" "$DESIGN" ||
      fail "at 200% the viewer's text art does not touch from line to line"
  fi
  close_and_check
  echo "window test: at $percent% the client area is $WIDTH x $HEIGHT (screenshot ${SHOT%.png}-scale$percent.png)"
done
set_dpi 96

# 10. Bold without fonts-wine: the prefix's fonts taken away, the captions
# still bold and in their places.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$WORK/fonts-aside"
find "$fonts" -maxdepth 1 -type l -exec mv {} "$WORK/fonts-aside/" \;
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
start
xdotool mousemove 0 0
client_shot nofonts
python3 "$ROOT/tests/windows/caption_ink.py" --bold "${SHOT%.png}-nofonts.png" "$ROOT/Installer/art/Background.png" "$DESIGN" ||
  fail "without fonts-wine the captions are not drawn bold"
python3 "$ROOT/tests/windows/caption_ink.py" "${SHOT%.png}-nofonts.png" "$ROOT/Installer/art/Background.png" "$DESIGN" ||
  fail "without fonts-wine the captions are not in their places"
close_and_check
mv "$WORK/fonts-aside/"* "$fonts/"
echo "window test: without fonts-wine's fonts the captions are still bold and in their places"
SESSION

RELEASE="$release" C="$c" EXPECTED="$expected" SHOT="$shot" ROOT="$root" WORK="$work" \
  DESIGN="$design" xvfb-run -a -s "-screen 0 1600x1200x24" bash "$work/session.sh"
echo "window test: screenshot in $shot"
