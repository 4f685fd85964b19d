#!/usr/bin/env bash
# The window on a high-density screen: the program at Qt's scale factor 2 on
# a 2048 x 1536 Xvfb, against the same program at scale 1 on the same screen.
# At scale 2
# - the window stands at twice its designed place and size;
# - every pixel of the picture outside the captions is a 2 x 2 block of the
#   picture's own colour (scaled by whole pixels, no blur);
# - the captions' ink lies where it lies at scale 1 (within 2 pixels), so they
#   still fit their places, and every caption has ink;
# - the pointer over Install highlights it, View noc.nfo shows the view with
#   the same lines as at scale 1 (80 columns, no extra wrapping), its text
#   art is the scale-1 view's pixels enlarged by whole pixels, Ok brings the
#   main page back, and Alt+F4 ends the program with exit code 0.
#
# Usage: high_density_test.sh [program]   (default build/app/InstallPr)
set -euo pipefail
cd "$(dirname "$0")/../../.."
repo="$(pwd)"
program="$(realpath "${1:-build/app/InstallPr}")"
fail() {
  echo "high_density_test: FAILED: $*" >&2
  exit 1
}
. "$repo/tests/support/xvfb.sh"
[ -x "$program" ] || fail "no program at $program"

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/release"
cp examples/release/file_id.diz examples/release/noc.nfo "$work/release/"

start_xvfb "$work" 2048x1536

# Runs the program at scale $1 and shoots, into $work/<scale>-<name>.png: the
# main page, the main page with the pointer on Install, the noc.nfo view, and
# the main page again after Ok. Then ends the program with Alt+F4.
run_at_scale() {
  local scale=$1 window geometry area
  (cd "$work/release" && QT_SCALE_FACTOR=$scale exec "$program") 2>"$work/$scale.log" &
  program_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
  [ -n "$window" ] || fail "no window at scale $scale"
  geometry=$(timed_xdotool getwindowgeometry "$window")
  echo "$geometry" | grep -q "Position: $((269 * scale)),$((111 * scale))" &&
    echo "$geometry" | grep -q "Geometry: $((505 * scale))x$((289 * scale))" ||
    fail "at scale $scale the window is at $geometry"
  # Logical window coordinates to the screen's, and a logical area of the
  # window to a crop geometry of its shot.
  at() { echo $(((269 + $1) * scale)) $(((111 + $2) * scale)); }
  region() { echo "$(($3 * scale))x$(($4 * scale))+$(($1 * scale))+$(($2 * scale))"; }
  area="$((505 * scale))x$((289 * scale))+$((269 * scale))+$((111 * scale))"
  # Shoots the window, with shot_when or settled_shot, once it shows what the
  # check after the name looks for. A shot that never does is kept as it is:
  # the checks below judge it.
  shoot() {
    local take=$1 name=$2
    shift 2
    "$take" "$work/$scale-$name.png" "$area" "$@" ||
      echo "high_density_test: at scale $scale the $name shot did not come in time" >&2
  }
  move_pointer $(at 250 60) # on the picture, no caption
  shoot settled_shot main picture_shown "$scale"
  move_pointer $(at 70 261) # on Install
  shoot shot_when hover differs_in "$work/$scale-main.png" "$(region 64 256 36 13)"
  click $(at 130 261) # View noc.nfo
  move_pointer $(at 250 270)
  shoot settled_shot view differs_in "$work/$scale-main.png" "$(region 8 8 480 240)"
  click $(at 485 261) # Ok
  move_pointer $(at 250 60)
  shoot shot_when back same_as "$work/$scale-main.png"
  close_with_alt_f4 "$window"
  wait_for_end
  [ "$code" = 0 ] || fail "at scale $scale the program ended with exit code $code"
}
run_at_scale 1
run_at_scale 2

python3 - "$work" "$repo/Installer/art/Background.png" <<'PY' || fail "see above"
import subprocess, sys

work, art = sys.argv[1], sys.argv[2]

def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                          text=True, check=True).stdout.split()
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                          check=True).stdout
    w, h = int(size[0]), int(size[1])
    return w, h, lambda x, y: data[(y * w + x) * 3:(y * w + x) * 3 + 3]

failures = []
aw, ah, picture = load(art)
_, _, one = load(f"{work}/1-main.png")
_, _, two = load(f"{work}/2-main.png")
W, H = 505, 289

def block(image, x, y):
    return [image(2 * x + dx, 2 * y + dy) for dy in (0, 1) for dx in (0, 1)]

# Ink: where the scale-1 window is not the picture.
ink1 = {(x, y) for y in range(ah) for x in range(aw) if one(x, y) != picture(x, y)}
near = {(x + dx, y + dy) for (x, y) in ink1 for dx in range(-2, 3) for dy in range(-2, 3)}
blurred = stray = 0
ink2 = set()
for y in range(ah):
    for x in range(aw):
        pixels = block(two, x, y)
        if all(p == picture(x, y) for p in pixels):
            continue
        ink2.add((x, y))
        if (x, y) not in near:
            if all(p == pixels[0] for p in pixels):
                stray += 1
            else:
                blurred += 1
if blurred or stray:
    failures.append(f"outside the captions {blurred} picture pixels are blurred and "
                    f"{stray} are not the picture's colour at scale 2")
# Each caption row of scale 1 has ink at scale 2 too.
for top, bottom in ((155, 185), (188, 208), (252, 272)):
    if not any(top <= y < bottom for (_, y) in ink1):
        failures.append(f"no caption ink at scale 1 in rows {top}-{bottom}")
    if sum(1 for (_, y) in ink2 if top <= y < bottom) < 50:
        failures.append(f"no caption ink at scale 2 in rows {top}-{bottom}")

# The highlight: the pointer on Install changes Install's pixels.
_, _, hover = load(f"{work}/2-hover.png")
changed = sum(1 for y in range(2 * 256, 2 * 269) for x in range(2 * 64, 2 * 100)
              if hover(x, y) != two(x, y))
if changed < 50:
    failures.append(f"the pointer on Install changed only {changed} of its pixels at scale 2")

# The main page comes back after Ok.
_, _, back = load(f"{work}/2-back.png")
if any(back(x, y) != two(x, y) for y in range(2 * H) for x in range(2 * W)):
    failures.append("the main page did not come back after Ok at scale 2")

# The view: the same text lines as at scale 1, 12 pixels each, each reaching
# as far right (within one 6-pixel column), inside the 80 columns.
def lines(path, scale):
    _, _, image = load(path)
    background = image(scale * 8, scale * 248)
    result = []
    for row in range(241 // 12):
        right = -1
        for y in range(scale * (8 + 12 * row), scale * (8 + 12 * row + 12)):
            for x in range(scale * 8, scale * (8 + 480)):
                if image(x, y) != background:
                    right = max(right, x // scale - 8)
        result.append(right)
    return result
view1, view2 = lines(f"{work}/1-view.png", 1), lines(f"{work}/2-view.png", 2)
if sum(1 for r in view1 if r >= 0) < 10:
    failures.append(f"the scale-1 view shows too few lines: {view1}")
for row, (a, b) in enumerate(zip(view1, view2)):
    if (a < 0) != (b < 0) or abs(a - b) > 6:
        failures.append(f"view line {row}: reaches column pixel {a} at scale 1, {b} at scale 2")

# The text art: at scale 2 every pixel of the 80 columns is a 2 x 2 block of
# the scale-1 view's pixel, so blocks still touch and nothing is blurred (the
# text cursor's column at the first column is left out: it blinks).
_, _, small = load(f"{work}/1-view.png")
_, _, large = load(f"{work}/2-view.png")
unlike = sum(1 for y in range(8, 8 + 240) for x in range(10, 8 + 480)
             if any(p != small(x, y) for p in block(large, x, y)))
if unlike:
    failures.append(f"{unlike} pixels of the view at scale 2 are not the scale-1 view's "
                    "pixels enlarged by whole pixels")

for failure in failures:
    print("high_density_test:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
echo "high_density_test: passed"
