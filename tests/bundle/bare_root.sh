#!/usr/bin/env bash
# Makes (once) and prints the path of a minimal Debian root that holds only
# what the bundle leaves to the system: the C library and the compiler's
# runtime (both in debootstrap's minbase), the X11 client libraries and
# OpenGL/EGL. No Qt, no fonts, no compiler. It is cached outside the work tree
# (INSTALLPR_ROOT, default ~/.cache/installpr/rootfs-<release>); the mirror is
# the machine's own (scripts/debian-entries.sh --mirror).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
root="${INSTALLPR_ROOT:-$HOME/.cache/installpr/rootfs-$codename}"

# Keep this list in step with system_library in scripts/bundle.sh.
system_packages=(
  libx11-6 libx11-xcb1 libxau6 libxdmcp6
  libxcb1 libxcb-randr0 libxcb-render0 libxcb-shape0 libxcb-shm0 libxcb-sync1 libxcb-xfixes0
  libxcb-xkb1
  libglvnd0 libgl1 libegl1 libglx0 libopengl0
)

if [ ! -f "$root/.installpr-complete" ]; then
  mirror=$("$here/../../scripts/debian-entries.sh" --mirror)
  [ -n "$mirror" ] || { echo "bare_root: the machine's apt sources name no Debian mirror" >&2; exit 1; }
  echo "bare_root: making a minimal $codename root in $root (takes a few minutes once)" >&2
  rm -rf "$root"
  mkdir -p "$(dirname "$root")"
  include=$(IFS=,; echo "${system_packages[*]}")
  debootstrap --variant=minbase --include="$include" "$codename" "$root" "$mirror" >&2
  # Package caches and lists are not needed to run anything.
  rm -rf "$root"/var/cache/apt/archives/*.deb "$root"/var/lib/apt/lists/*
  touch "$root/.installpr-complete"
fi
echo "$root"
