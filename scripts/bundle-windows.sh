#!/usr/bin/env bash
# Builds InstallPr.exe for 64-bit Windows (mingw-w64, Release, statically
# linked, in build-win/) and writes it, stripped, to dist/windows/. A release
# carries this one file beside its archives. Fails when the program would
# need a DLL that Windows does not have itself (the compiler's runtime:
# libstdc++, libgcc, winpthread).
#
#   scripts/bundle-windows.sh [build folder]     (default build-win)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-win}"
jobs=${JOBS:-2}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCORE_ONLY=ON >/dev/null
nice cmake --build "$build" -j "$jobs" --target InstallPr

dist="$root/dist/windows"
mkdir -p "$dist"
x86_64-w64-mingw32-strip -o "$dist/InstallPr.exe" "$build/app/InstallPr.exe"

# The DLLs of a Windows installation that the program may import.
system_dlls='^(advapi32|comctl32|gdi32|kernel32|mpr|msimg32|msvcrt|ole32|oleacc|oleaut32|powrprof|shell32|user32)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$dist/InstallPr.exe" | sed -n 's/^\s*DLL Name: //p')
foreign=$(printf '%s\n' "$imports" | tr 'A-Z' 'a-z' | grep -Ev "$system_dlls" || true)
if [ -n "$foreign" ]; then
  echo "bundle-windows: InstallPr.exe imports DLLs that are not part of Windows:" $foreign >&2
  exit 1
fi
echo "bundle-windows: wrote $dist/InstallPr.exe ($(stat -c %s "$dist/InstallPr.exe") bytes), importing" $imports
