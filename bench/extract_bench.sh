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
# the tools taking turns. Prints the median of each tool and its ratio to the
# library loop and to unrar.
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
cmake --build "$build" -j2 --target ExtractBench >/dev/null
bench=$build/bench/ExtractBench

TOOLS=(
  "unrar|unrar x -inul -o+ {archive} {dest}/"
  "loop|$bench loop {archive} {dest}"
  "trar|$bench trar {archive} {dest}"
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

now() { echo "${EPOCHREALTIME/./}"; }

# run_tool <command template> <archive> -> elapsed microseconds
run_tool() {
  local dest="$work/out"
  rm -rf "$dest"
  mkdir -p "$dest"
  sync
  local cmd=${1//\{archive\}/$2}
  cmd=${cmd//\{dest\}/$dest}
  local t0 t1
  t0=$(now)
  if ! eval "$cmd" >/dev/null; then
    echo "failed: $cmd" >&2
    exit 1
  fi
  t1=$(now)
  echo $((t1 - t0))
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

printf '%-6s' archive
for tool in "${TOOLS[@]}"; do printf ' %10s' "${tool%%|*}"; done
for tool in "${TOOLS[@]}"; do
  name=${tool%%|*}
  [ "$name" = unrar ] || [ "$name" = loop ] || printf ' %12s %12s' "$name/loop" "$name/unrar"
done
echo

for archive in a b b-qo; do
  file="$work/$archive.rar"
  run_tool "unrar x -inul -o+ {archive} {dest}/" "$file" >/dev/null  # warms the cache
  declare -A times=()
  for ((r = 0; r < runs; r++)); do
    for tool in "${TOOLS[@]}"; do
      times[${tool%%|*}]+="$(run_tool "${tool#*|}" "$file") "
    done
  done
  declare -A med=()
  printf '%-6s' "$archive"
  for tool in "${TOOLS[@]}"; do
    name=${tool%%|*}
    med[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
    printf ' %9.3fs' "$(awk -v m="${med[$name]}" 'BEGIN {print m / 1e6}')"
  done
  for tool in "${TOOLS[@]}"; do
    name=${tool%%|*}
    [ "$name" = unrar ] || [ "$name" = loop ] || printf ' %12.3f %12.3f' \
      "$(awk -v a="${med[$name]}" -v b="${med[loop]}" 'BEGIN {print a / b}')" \
      "$(awk -v a="${med[$name]}" -v b="${med[unrar]}" 'BEGIN {print a / b}')"
  done
  echo
  unset times med
done
rm -rf "$work/out"
echo "medians of $runs runs; archives in $work"
