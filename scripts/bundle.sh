#!/usr/bin/env bash
# Builds the installer in Release mode and writes a folder a release can carry,
# dist/InstallPr/, and its archive dist/InstallPr.tar.xz:
#
#   InstallPr                 the program (run path $ORIGIN/lib)
#   qt.conf                   tells Qt that its plugins are in plugins/
#   lib/                      Qt and every library it pulls in that a desktop
#                             cannot be counted on to have (run path $ORIGIN)
#   plugins/platforms/        the X11 (xcb) platform plugin
#   plugins/platforminputcontexts/  compose keys and IBus for the folder entry
#   fonts/                    the window's two faces and their licences
#   licences/                 the UnRAR library's licence and the copyright
#                             files of every bundled library
#
# Libraries left to the system are the ones in system_library below; every
# other library the program or its plugins load is copied in, and the script
# fails when one of them would still be found outside the folder.
#
# BUNDLE_BUILD names the build folder (default build-bundle). With
# --no-archive the folder is written but not packed (the run and test
# commands need only the folder; packing takes a minute of CPU time).
set -euo pipefail
archive=1
[ "${1:-}" != "--no-archive" ] || archive=0
cd "$(dirname "$0")/.."
root="$(pwd)"
./scripts/setup.sh

build="$root/${BUNDLE_BUILD:-build-bundle}"
dist="$root/dist"
out="$dist/InstallPr"
qt_plugins=/usr/lib/x86_64-linux-gnu/qt6/plugins

# Release at -O2, as Debian builds its packages (GCC 12 at -O3 warns falsely of
# overlapping copies in std::string assignments).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$build" -j "$(nproc)" --target InstallPr

# What every desktop of this generation has and must come from the system:
# - the C library and its loader (libc, libm, libpthread, libdl, librt,
#   libresolv, ld-linux): they are one unit with the running kernel interface,
#   and the loader's path is written into the program;
# - the compiler's runtime (libstdc++, libgcc_s): backward compatible, and a
#   system graphics driver loaded into the process may need a newer one than
#   ours;
# - the X11 client libraries (libX11, libX11-xcb, libXau, libXdmcp and the
#   libxcb protocol libraries): they speak to the user's X server or XWayland;
# - OpenGL and EGL (libglvnd's libGL, libEGL, libGLX, libOpenGL, libGLdispatch,
#   libdrm, libgbm): they load the graphics driver of the user's machine.
system_library() {
  case "$1" in
  libc.so.* | libm.so.* | libpthread.so.* | libdl.so.* | librt.so.* | libresolv.so.* | \
    ld-linux*.so.* | linux-vdso.so.*) return 0 ;;
  libstdc++.so.* | libgcc_s.so.*) return 0 ;;
  libX11.so.* | libX11-xcb.so.* | libXau.so.* | libXdmcp.so.*) return 0 ;;
  libxcb.so.* | libxcb-randr.so.* | libxcb-render.so.* | libxcb-shape.so.* | libxcb-shm.so.* | \
    libxcb-sync.so.* | libxcb-xfixes.so.* | libxcb-xkb.so.*) return 0 ;;
  libGL.so.* | libEGL.so.* | libGLX.so.* | libOpenGL.so.* | libGLdispatch.so.* | libdrm.so.* | \
    libgbm.so.*) return 0 ;;
  esac
  return 1
}

plugins=(
  platforms/libqxcb.so
  platforminputcontexts/libcomposeplatforminputcontextplugin.so
  platforminputcontexts/libibusplatforminputcontextplugin.so
)

rm -rf "$out" "$dist/InstallPr.tar.xz"
mkdir -p "$out/lib" "$out/fonts" "$out/licences"
install -m 755 "$build/app/InstallPr" "$out/InstallPr"
strip --strip-all "$out/InstallPr"
for plugin in "${plugins[@]}"; do
  mkdir -p "$out/plugins/$(dirname "$plugin")"
  install -m 755 "$qt_plugins/$plugin" "$out/plugins/$plugin"
done

# The libraries an object names itself (DT_NEEDED).
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
# Fills found[name] with the path where the loader finds each library $1 loads.
declare -A found=()
resolve() {
  found=()
  local name arrow path
  while read -r name arrow path _; do
    if [ "$arrow" = "=>" ]; then found[$name]="$path"; fi
  done < <(ldd "$1")
}
# Walks the libraries the program and its plugins need, and the libraries
# those need in turn, down to the system's own: what a system library needs
# is the system's business.
declare -A bundled=()
queue=("$out/InstallPr")
for plugin in "${plugins[@]}"; do queue+=("$out/plugins/$plugin"); done
while [ ${#queue[@]} -gt 0 ]; do
  object="${queue[0]}"
  queue=("${queue[@]:1}")
  resolve "$object"
  for name in $(needed "$object"); do
    system_library "$name" && continue
    [ -z "${bundled[$name]:-}" ] || continue
    path="${found[$name]:-not}"
    [ "$path" != "not" ] || { echo "bundle: $object needs $name, which is not installed" >&2; exit 1; }
    bundled[$name]="$path"
    install -m 644 "$(readlink -f "$path")" "$out/lib/$name"
    queue+=("$out/lib/$name")
  done
done

# Each object looks for its libraries in the folder first.
patchelf --set-rpath '$ORIGIN/lib' "$out/InstallPr"
for plugin in "${plugins[@]}"; do
  patchelf --set-rpath '$ORIGIN/../../lib' "$out/plugins/$plugin"
done
for name in "${!bundled[@]}"; do
  patchelf --set-rpath '$ORIGIN' "$out/lib/$name"
done

cat >"$out/qt.conf" <<'CONF'
[Paths]
Prefix = .
Plugins = plugins
CONF

# The window's two faces; the program loads them from fonts/ beside itself.
install -m 644 /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf \
  /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf \
  /usr/share/fonts/opentype/terminus/terminus-normal.otb "$out/fonts/"
install -m 644 /usr/share/doc/fonts-dejavu-extra/copyright "$out/fonts/DejaVu-licence.txt"
install -m 644 /usr/share/doc/fonts-terminus-otb/copyright "$out/fonts/Terminus-licence.txt"

# The UnRAR library is linked into the program; its licence travels with it.
install -m 644 "$build/libunrar/source/unrar/license.txt" "$out/licences/unrar.txt"
# Parts of it come under other terms (the CRC code's BSD notice among them),
# listed in the source package's copyright file.
install -m 644 "$build/libunrar/source/debian/copyright" "$out/licences/unrar-nonfree.txt"
# Debian's copyright file of every package a bundled library comes from, and
# the common licences they refer to (Qt is under the LGPL 3).
declare -A packages=()
for object in "${bundled[@]}" "${plugins[@]/#/$qt_plugins/}"; do
  package=$(dpkg -S "$(readlink -f "$object")" 2>/dev/null | head -n 1 | cut -d: -f1) ||
    true
  [ -z "$package" ] || packages[$package]=1
done
for package in "${!packages[@]}"; do
  install -m 644 "/usr/share/doc/$package/copyright" "$out/licences/$package.txt"
done
for licence in LGPL-3 GPL-3 LGPL-2.1 GPL-2; do
  install -m 644 "/usr/share/common-licenses/$licence" "$out/licences/$licence.txt"
done

# Every library an object in the folder names is the system's or is found in
# the folder.
for object in "$out/InstallPr" "$out"/plugins/*/*.so "$out"/lib/*; do
  resolve "$object"
  for name in $(needed "$object"); do
    system_library "$name" && continue
    path=$(readlink -f "${found[$name]:-nowhere}" || true)
    case "$path" in
    "$out"/lib/*) ;;
    *) echo "bundle: $object loads $name from ${path:-nowhere}, outside the folder" >&2; exit 1 ;;
    esac
  done
done

# The archive keeps the run bit, so the program starts with a double click
# after unpacking.
echo "bundle: $out holds $(du -sh --apparent-size "$out" | cut -f1) in $(find "$out" -type f | wc -l) files"
if [ "$archive" = 1 ]; then
  tar -C "$dist" --sort=name --owner=0 --group=0 --numeric-owner -cf - InstallPr |
    xz -T "$(nproc)" -6 >"$dist/InstallPr.tar.xz"
  echo "bundle: $dist/InstallPr.tar.xz is $(du -h --apparent-size "$dist/InstallPr.tar.xz" | cut -f1)"
fi
