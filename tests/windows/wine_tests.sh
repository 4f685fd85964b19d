#!/usr/bin/env bash
# Cross-builds the Windows tests (build-win/, mingw-w64, statically linked)
# and runs them under Wine in a fresh prefix made in a temporary folder: the
# platform layer's tests with the drives of a known layout (C: labelled
# SYSTEM, a removable A:, a CD-ROM D: labelled INSTALLCD, a network N: on
# \\server\share, and no other drive), and the archive component's tests on
# archives that rar makes here beforehand, with links planted in a
# destination. Then, in Xvfb with icewm (window_test.sh), the Win32 face's
# tests that need a display (the cases every face agrees on, the window as a
# screen reader sees it) and the program's window. Exits non-zero when a
# build or a test fails.
#
#   tests/windows/wine_tests.sh [build folder]     (default build-win)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build-win}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
jobs=${JOBS:-2}

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f s", b - a }'; }

started=$(now)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCORE_ONLY=ON >/dev/null
nice cmake --build "$build" -j "$jobs" --target PlatformTests RARArcTests InstallerTests OemFontTests \
  InstallPr DesignTable Win32FaceTests ScreenReaderTests ProgramResourcesTests
echo "wine tests: cross build $(since "$started")"

work=$(mktemp -d "${TMPDIR:-/tmp}/installpr-wine.XXXXXX")
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer prompts; nothing here needs them or a display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k 2>/dev/null || true
  if mountpoint -q "$WINEPREFIX/small" 2>/dev/null; then umount "$WINEPREFIX/small"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Wine starts in the Windows path of the current folder, which must be on a
# drive.
cd "$work"
started=$(now)
prepared=$started
wineboot -i >/dev/null 2>&1
echo "wine tests: prefix made in $(since "$started")"

prefix="$WINEPREFIX"
c="$prefix/drive_c"
# Debian's Wine does not find fonts-wine's fonts by itself.
mkdir -p "$c/windows/Fonts"
ln -sf /usr/share/wine/fonts/* "$c/windows/Fonts/"

# The drives. Z: (the whole Linux tree) goes: nothing outside the prefix is
# a drive, so the drive rows are exactly these.
rm -f "$prefix/dosdevices/z:"
mkdir -p "$prefix/floppy" "$prefix/cdrom" "$prefix/dosdevices/unc/server/share/docs" \
  "$prefix/dosdevices/unc/server/share/Games"
ln -sfn ../floppy "$prefix/dosdevices/a:"
ln -sfn ../cdrom "$prefix/dosdevices/d:"
# Wine's mount manager takes a drive linked to unc/<server>/<share> for a
# connection to \\server\share.
ln -sfn unc/server/share "$prefix/dosdevices/n:"
printf 'SYSTEM\n' >"$c/.windows-label"
printf 'INSTALLCD\n' >"$prefix/cdrom/.windows-label"
cat >"$work/drives.reg" <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Wine\Drives]
"a:"="floppy"
"d:"="cdrom"
"n:"="network"
REG
cp "$work/drives.reg" "$c/drives.reg"
cd "$c"
wine regedit /S 'C:\drives.reg'
# The mount manager reads the drives when Wine starts again.
wineserver -k || true
wineserver -w

# Archives made with rar, beside the trees they were packed from.
archives="$c/archives"
mkdir -p "$archives/src/bin" "$archives/src/docs/guide" "$archives/src/docs/empty folder" \
  "$archives/src/Ünïcødé"
printf 'read me\n' >"$archives/src/readme.txt"
seq 1 30000 >"$archives/src/docs/guide/part one.txt"
head -c 70000 /dev/urandom >"$archives/src/bin/tool.bin"
printf 'sun\n' >"$archives/src/Ünïcødé/日本.txt"
printf 'Release comment\r\n' >"$work/comment.txt"
(
  cd "$archives/src"
  export LC_ALL=C.UTF-8
  rar a -r -qo- -idq -y ../plain.rar ./*
  rar a -r -v20k -psecret -z"$work/comment.txt" -idq -y ../set.rar ./*
)
[ -f "$archives/set.part01.rar" ] && [ -f "$archives/set.part02.rar" ] ||
  { echo "wine tests: rar did not make the volumes set.part01.rar, set.part02.rar, ..." >&2; exit 1; }
mkdir -p "$work/links/dir" "$work/links/deep/sub"
printf 'from the archive\n' >"$work/links/file.txt"
printf 'inner from the archive\n' >"$work/links/dir/inner.txt"
printf 'deep from the archive\n' >"$work/links/deep/sub/x.txt"
printf 'plain from the archive\n' >"$work/links/plain.txt"
printf 'new from the archive\n' >"$work/links/new.txt"
(cd "$work/links" && rar a -r -idq -y "$archives/links.rar" file.txt dir deep plain.txt new.txt)
# A destination with links to C:\outside planted in it, as another user of
# a shared folder could plant them.
mkdir -p "$c/outside/dir" "$c/outside/deep" "$c/planted"
printf 'outside file\n' >"$c/outside/file.txt"
printf 'keep\n' >"$c/outside/dir/keep.txt"
ln -s "$c/outside/file.txt" "$c/planted/file.txt"
ln -s "$c/outside/dir" "$c/planted/dir"
ln -s "$c/outside/deep" "$c/planted/deep"
printf 'plain planted before\n' >"$c/planted/plain.txt"

mkdir -p "$c/tests"
cp "$build"/tests/windows/{PlatformTests,RARArcTests,InstallerTests,OemFontTests,ProgramResourcesTests}.exe \
  "$build/app/InstallPr.exe" "$c/tests/"
echo "wine tests: prefix ready in $(since "$prepared")"

started=$(now)
status=0
cd "$c/tests"
for program in PlatformTests RARArcTests InstallerTests OemFontTests ProgramResourcesTests; do
  INSTALLPR_WINE_DRIVES=1 INSTALLPR_WINE_ARCHIVES='C:\archives' INSTALLPR_WINE_PROGRAM='C:\tests\InstallPr.exe' \
    wine "C:\\tests\\$program.exe" --gtest_brief=1 ${GTEST_FILTER:+--gtest_filter=$GTEST_FILTER} || status=1
done
echo "wine tests: run in $(since "$started")"

# A release that does not fit: the drive S: on a 1 MiB tmpfs (root only),
# made a drive only now, as the tests above know the prefix's drives.
if [ "$(id -u)" = 0 ]; then
  started=$(now)
  mkdir -p "$prefix/small" "$work/noise"
  for part in 1 2 3; do head -c 1048576 /dev/urandom >"$work/noise/part$part.bin"; done
  (cd "$work/noise" && rar a -m0 -idq -y "$archives/noise.rar" part1.bin part2.bin part3.bin)
  mount -t tmpfs -o size=1m tmpfs "$prefix/small"
  ln -sfn ../small "$prefix/dosdevices/s:"
  # The mount manager learns of the drive when Wine starts again.
  wineserver -k || true
  wineserver -w
  INSTALLPR_WINE_SMALL_DRIVE='S:\' INSTALLPR_WINE_ARCHIVES='C:\archives' \
    wine 'C:\tests\InstallerTests.exe' --gtest_brief=1 --gtest_filter='FreeSpaceOnADrive.*' || status=1
  rm -f "$prefix/dosdevices/s:"
  umount "$prefix/small"
  echo "wine tests: the small drive in $(since "$started")"
else
  echo "wine tests: the small drive skipped: mounting it needs root"
fi

# The program's window, in Xvfb with icewm, in this prefix.
started=$(now)
"$root/tests/windows/window_test.sh" "$build" || status=1
echo "wine tests: window test in $(since "$started")"
exit $status
