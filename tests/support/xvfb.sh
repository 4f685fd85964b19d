# Sourced by the test scripts that drive the real program: starts an Xvfb of
# its own on a free display and points DISPLAY at it.
# Usage: start_xvfb <work folder> <width>x<height>; sets xvfb_pid, which the
# caller kills when it ends. Calls the caller's fail when Xvfb does not start.
start_xvfb() {
  local work=$1 screen=$2
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  export XAUTHORITY=/dev/null
}
