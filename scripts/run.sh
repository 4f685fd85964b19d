#!/usr/bin/env bash
# Sets the machine up, builds the bundled installer (scripts/bundle.sh), makes
# the sample release with the bundle beside its archives and starts the
# bundled installer from there, with the release folder as its current
# directory: on the user's display when there is one; otherwise under Xvfb,
# where it saves a screenshot of the screen, says where it is, and ends the
# installer.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
./scripts/setup.sh

./scripts/bundle.sh --no-archive
./examples/release/make_release.sh

release="$root/examples/release"
program="$release/InstallPr"
cd "$release"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

shot="$release/screenshot.png"
rm -f "$shot"
# The screen of 1024 x 768 holds the window at its designed place (269, 111).
# Xvfb runs no window manager, so the window shows without a frame.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" &
  pid=$!
  sleep 3
  import -window root "$2"
  kill "$pid"
  wait "$pid" || true
' run "$program" "$shot"
[ -s "$shot" ] || { echo "run: no screenshot was saved" >&2; exit 1; }
echo "run: no display found; ran the installer under Xvfb and saved a screenshot to $shot"
