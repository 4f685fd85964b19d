#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test: the whole suite,
# the window checks under Xvfb, the bundle on a bare system, the core tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and a fixed
# fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

if [ -x build/tests/XvfbTests ]; then
  xvfb-run -a -s "-screen 0 1024x768x24" build/tests/XvfbTests
fi
tests/Faces/Qt/high_density_test.sh build/app/InstallPr

# The bundle, run in a minimal Debian root without Qt or fonts (the root is
# made once in a few minutes and cached).
./scripts/bundle.sh --no-archive
tests/bundle/bare_system_test.sh build/app/InstallPr

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORE_ONLY=ON -DSANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

./scripts/fuzz.sh --check

# The Windows build (mingw-w64) and its tests under Wine, in a fresh prefix.
tests/windows/wine_tests.sh build-win
echo "All tests passed."
