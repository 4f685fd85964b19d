#!/usr/bin/env bash
# Extraction benchmark: how fast the archive component extracts compared with
# the unrar command and with the UnRAR library alone.
#
#   bench/extract_bench.sh [runs]          (default 5 runs of each tool)
#
# Makes three archives with rar (kept in $BENCH_DIR, default /tmp/extract-bench;
# BENCH_FRESH=1 makes them again):
#   a       a few hundred MB of mixed, partly compressible data in a few files
#   b       20,000 files of 1 to 8 KB (rar's default: with a quick-open record)
#   b-qo    the same files packed with -qo- (no quick-open record)
# and extracts each archive with every tool into a fresh folder, runs times,
# the tools taking turns in a rotating order. Prints the median wall time and
# CPU time of each tool and its ratios to the library loop and to unrar.
#
# A tool is one line "name|command" in TOOLS, where {archive} and {dest} stand
# for the archive and a fresh, existing destination folder; more tools can also
# come from BENCH_EXTRA_TOOLS (lines of the same form). Each tool is a column.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
work=${BENCH_DIR:-/tmp/extract-bench}
build=${BENCH_BUILD:-$root/build-bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target ExtractBench WindowInstallBench >/dev/null
bench=$build/bench/ExtractBench

TOOLS=(
  "unrar|unrar x -inul -o+ {archive} {dest}/"
  "loop|$bench loop {archive} {dest}"
  "trar|$bench trar {archive} {dest}"
  "window|$build/bench/WindowInstallBench {archive} {dest}"
)
if [ -n "${BENCH_EXTRA_TOOLS:-}" ]; then
  while IFS= read -r line; do
    [ -n "$line" ] && TOOLS+=("$line")
  done <<<"$BENCH_EXTRA_TOOLS"
fi

make_archives() {
  rm -rf "$work"
  mkdir -p "$work/a" "$work/b"
  python3 - "$work" <<'PY'
import os, random, sys
work = sys.argv[1]
rnd = random.Random(7)
words = [''.join(rnd.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rnd.randint(2, 9)))
         for _ in range(5000)]
def text(size):
    out, n = [], 0
    while n < size:
        line = ' '.join(rnd.choice(words) for _ in range(12)) + '\n'
        out.append(line); n += len(line)
    return ''.join(out).encode()[:size]
mb = 1 << 20
# (a): incompressible, compressible text, and a mix of both in 1 MB stripes.
with open(f'{work}/a/random.bin', 'wb') as f:
    f.write(os.urandom(96 * mb))
with open(f'{work}/a/text.txt', 'wb') as f:
    for _ in range(16):
        f.write(text(8 * mb))
with open(f'{work}/a/mixed.bin', 'wb') as f:
    for i in range(64):
        f.write(os.urandom(mb) if i % 2 else text(mb))
# (b): 20,000 small files in 100 folders.
for i in range(20000):
    d = f'{work}/b/dir{i // 200:03d}'
    os.makedirs(d, exist_ok=True)
    size = rnd.randint(1024, 8192)
    with open(f'{d}/file{i:05d}.dat', 'wb') as f:
        f.write(text(size // 2) + os.urandom(size - size // 2))
PY
  (cd "$work/a" && rar a -r -idq "$work/a.rar" .)
  (cd "$work/b" && rar a -r -idq "$work/b.rar" .)
  (cd "$work/b" && rar a -r -idq -qo- "$work/b-qo.rar" .)
  touch "$work/.complete"
}

if [ "${BENCH_FRESH:-0}" = 1 ] || [ ! -e "$work/.complete" ]; then
  echo "making the archives in $work (once) ..."
  make_archives
fi

# run_tool <command template> <archive> -> "wall cpu" in seconds, cpu being
# the user and system time of the tool (a fairer figure on a busy machine).
run_tool() {
  local dest="$work/out"
  rm -rf "$dest"
  mkdir -p "$dest"
  sync
  local cmd=${1//\{archive\}/$2}
  cmd=${cmd//\{dest\}/$dest}
  local TIMEFORMAT='%3R %3U %3S' times
  if ! times=$( { time eval "$cmd" >/dev/null 2>/tmp/extract-bench-stderr.$$; } 2>&1); then
    echo "failed: $cmd" >&2
    cat /tmp/extract-bench-stderr.$$ >&2
    exit 1
  fi
  awk '{printf "%.3f %.3f\n", $1, $2 + $3}' <<<"$times"
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

declare -A wall=() cpu=()
for archive in a b b-qo; do
  file="$work/$archive.rar"
  run_tool "unrar x -inul -o+ {archive} {dest}/" "$file" >/dev/null # warms the cache
  for ((r = 0; r < runs; r++)); do
    # Each run starts with another tool, so none always follows the same one.
    for ((k = 0; k < ${#TOOLS[@]}; k++)); do
      tool=${TOOLS[(r + k) % ${#TOOLS[@]}]}
      result=$(run_tool "${tool#*|}" "$file") || exit 1
      read -r w c <<<"$result"
      wall[$archive/${tool%%|*}]+="$w "
      cpu[$archive/${tool%%|*}]+="$c "
    done
  done
done
rm -f /tmp/extract-bench-stderr.$$

report() { # report <title> <array name>
  local -n times=$2
  echo "$1"
  printf '%-6s' archive
  for tool in "${TOOLS[@]}"; do printf ' %9s' "${tool%%|*}"; done
  for tool in "${TOOLS[@]}"; do
    name=${tool%%|*}
    [ "$name" = unrar ] || [ "$name" = loop ] || printf ' %11s %11s' "$name/loop" "$name/unrar"
  done
  echo
  for archive in a b b-qo; do
    declare -A med=()
    printf '%-6s' "$archive"
    for tool in "${TOOLS[@]}"; do
      name=${tool%%|*}
      med[$name]=$(tr ' ' '\n' <<<"${times[$archive/$name]}" | grep . | median)
      printf ' %8.3fs' "${med[$name]}"
    done
    for tool in "${TOOLS[@]}"; do
      name=${tool%%|*}
      [ "$name" = unrar ] || [ "$name" = loop ] ||
        printf ' %11s %11s' "$(ratio "${med[$name]}" "${med[loop]}")" "$(ratio "${med[$name]}" "${med[unrar]}")"
    done
    echo
    unset med
  done
}

report "wall time, median of $runs runs" wall
report "cpu time (user + system), median of $runs runs" cpu
rm -rf "$work/out"
echo "archives in $work"
