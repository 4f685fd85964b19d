#!/usr/bin/env bash
# Fuzzes the archive component over our build of the UnRAR library (clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer; build-fuzz/).
#
#   scripts/fuzz.sh [seconds]    a campaign (default 3600 s): the corpus grows
#                                in build-fuzz/corpus and is kept between runs
#   scripts/fuzz.sh --check      the test command's run: the seed corpus alone,
#                                a fixed seed and a fixed number of inputs
#
# Fails on any crash, sanitizer report, hang (an input taking more than 60 s),
# memory use beyond the limit, or file written outside the destination; the
# input that did it is saved in build-fuzz/finds/ (replay it with
# build-fuzz/tests/fuzz/TRARFuzz <file>).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DFUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target TRARFuzz FuzzSeedCorpus >/dev/null

seeds=$build/tests/fuzz/seeds
finds=$build/finds
mkdir -p "$finds"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A header may ask the library for a dictionary of up to 4 GB, which it
# allocates and clears; that is the library's design, not a fault to report.
options=(-timeout=60 -rss_limit_mb=6144 -malloc_limit_mb=4352 -max_len=8192
  -artifact_prefix="$finds/" -print_final_stats=1)

if [ "${1:-}" = --check ]; then
  # The same inputs every time: no corpus from earlier runs, a fixed seed.
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  log=$build/fuzz-check.log
  start=$SECONDS
  if ! "$build/tests/fuzz/TRARFuzz" "${options[@]}" -seed=1 -runs="${FUZZ_RUNS:-4000}" \
    "$corpus" "$seeds" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: FAILED, the input is in $finds (whole output: $log)" >&2
    exit 1
  fi
  echo "fuzz: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs" \
    "in $((SECONDS - start)) s, nothing found; $(grep -o 'cov: [0-9]* ft: [0-9]* corp: [^ ]*' "$log" |
      tail -n 1)"
else
  # The campaign goes on after a find (each input runs in a child process),
  # so one run collects every fault it meets.
  # libFuzzer also keeps inputs that took over 10 s (slow-unit-*); they are
  # counted apart, as only a hang beyond the timeout is a fault.
  mkdir -p "$build/corpus"
  count() { ls "$finds" | grep -c "$@" || true; }
  before=$(count -v '^slow-unit-')
  slow_before=$(count '^slow-unit-')
  "$build/tests/fuzz/TRARFuzz" "${options[@]}" -max_total_time="${1:-3600}" \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 "$build/corpus" "$seeds"
  found=$(($(count -v '^slow-unit-') - before))
  echo "fuzz: $found new finds in $finds ($(($(count '^slow-unit-') - slow_before)) new inputs over 10 s)"
  [ "$found" = 0 ]
fi
