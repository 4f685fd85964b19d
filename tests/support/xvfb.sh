# Sourced by the test scripts that drive the real program: starts an Xvfb of
# its own on a free display and points DISPLAY at it, and drives the program
# as a user does. Every step waits for what must happen (the pointer at its
# place, the keyboard at a window, a page drawn), never for a guessed time,
# and every X client call has a time limit, so a fault ends the test instead
# of hanging it. The caller defines fail and repo.

# Usage: start_xvfb <work folder> <width>x<height>; sets xvfb_pid, which the
# caller kills when it ends. Calls the caller's fail when Xvfb does not start.
start_xvfb() {
  local work=$1 screen=$2
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  export XAUTHORITY=/dev/null
}

# Runs <command...> until it succeeds, for at most <seconds>; false when it
# never does. Usage: wait_until <seconds> <command...>
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}

timed_xdotool() {
  local status=0
  timeout 10 xdotool "$@" || status=$?
  [ "$status" != 124 ] || echo "xdotool $* did not finish in 10 s" >&2
  return "$status"
}

pointer_at() {
  local location
  location=$(timed_xdotool getmouselocation --shell) && [[ $location == "X=$1"$'\n'"Y=$2"$'\n'* ]]
}

# Moves the pointer to <x> <y> on the screen and waits until it is there
# (xdotool's own --sync waits forever when the pointer is there already).
# Calls fail when it does not get there.
move_pointer() {
  timed_xdotool mousemove "$1" "$2" && wait_until 10 pointer_at "$1" "$2" ||
    fail "the pointer did not get to $1,$2"
}

click() { move_pointer "$1" "$2" && timed_xdotool click 1; }

has_focus() { [ "$(timed_xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }

# Gives <window> the keyboard and waits until it has it.
focus_window() {
  timed_xdotool windowfocus "$1" && wait_until 10 has_focus "$1"
}

close_with_alt_f4() {
  focus_window "$1" || fail "the window $1 did not get the keyboard"
  timed_xdotool key alt+F4
}

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Waits up to 20 s for the program the caller started in the background as
# program_pid to end, and sets code to its exit code. Calls fail when it does
# not end.
wait_for_end() {
  wait_until 20 program_ended || fail "the program did not end on Alt+F4"
  code=0
  wait "$program_pid" || code=$?
  program_pid=""
}

differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Checks for the shots below; each takes the shot as its last argument.
# compare exits with 0 when the images are alike, 1 when they differ, 2 on an
# error. same_as <image> <shot>: the shot is the image, pixel for pixel.
same_as() { compare -metric AE "$1" "$2" null: 2>/dev/null; }
# differs_in <image> <area> <shot>: the shot is not the image inside the area
# (an ImageMagick crop geometry such as 36x13+64+256).
differs_in() {
  local status=0
  compare -metric AE "$1[$2]" "$3[$2]" null: 2>/dev/null || status=$?
  [ "$status" = 1 ]
}
# picture_shown <scale> <shot>: a shot of the window at Qt's scale factor
# <scale> shows the window's picture, enlarged by whole pixels, in an area of
# the main page that no caption covers: the window has been drawn.
picture_shown() {
  local scale=$1 shot=$2 picture="$2.picture.png"
  convert "$repo/Installer/art/Background.png[40x20+230+50]" -sample "$((100 * scale))%" +repage \
    "$picture" &&
    same_as "$picture" "$shot[$((40 * scale))x$((20 * scale))+$((230 * scale))+$((50 * scale))]"
}

shot_passes() {
  local file=$1 area=$2
  shift 2
  timeout 20 import -window root -crop "$area" +repage "$file" && "$@" "$file"
}

# Screenshots of <area> of the screen (an ImageMagick crop geometry) into
# <file>, taken until one passes <check...>, for at most 10 s. False when none
# does: <file> then holds the last shot, for the test's own checks to judge.
# Usage: shot_when <file> <area> <check...>
shot_when() { wait_until 10 shot_passes "$@"; }

settled_and() {
  local shot=${!#} status=0
  "$@" && [ -f "$shot.before.png" ] && same_as "$shot.before.png" "$shot" || status=1
  cp "$shot" "$shot.before.png"
  return "$status"
}

# As shot_when, and the shot must be the same as the one taken before it: the
# program is done drawing. For a page that may be drawn in more than one go.
settled_shot() {
  local file=$1 area=$2
  shift 2
  rm -f "$file.before.png"
  shot_when "$file" "$area" settled_and "$@"
}
