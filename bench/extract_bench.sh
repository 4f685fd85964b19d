#!/usr/bin/env bash
# Extraction benchmark: how fast the archive component extracts compared with
# the unrar command, the UnRAR library alone and the other extractors a user
# could pick instead (7z, unar, bsdtar).
#
#   bench/extract_bench.sh [runs]          (default 5 runs of each tool)
#
# BENCH_ARCHIVES picks the archives (default "a b b-qo c"); BENCH_TOOLS picks
# tools by name (default all), e.g. BENCH_TOOLS="unrar loop 7z".
#
# Makes four archives with rar (kept in $BENCH_DIR, default /tmp/extract-bench;
# BENCH_FRESH=1 makes them again):
#   a       a few hundred MB of mixed, partly compressible data in a few files
#   b       20,000 files of 1 to 8 KB (rar's default: with a quick-open record)
#   b-qo    the same files packed with -qo- (no quick-open record)
#   c       about 180 MB of program binaries (Wine's Windows DLLs, which the
#           setup installs for the tests), a file of one binary's section
#           repeated with small changes, and random data stored as it is
# and extracts each archive with every tool into a fresh folder, runs times,
# the tools taking turns in a rotating order. Prints the median wall time and
# CPU time of each tool and its ratios to unrar (and trar's to the loop), and
# when the window is among the tools, the longest time its event loop went
# unserved in each run on each archive and the largest of them.
# Before timing, each tool's output tree is checked once against unrar's (the
# number of files and a checksum of their names and bytes), so a tool that
# extracts less or something else fails the run instead of looking fast.
#
# A tool is one line "name|command" in TOOLS, where {archive} and {dest} stand
# for the archive and a fresh, existing destination folder; more tools can also
# come from BENCH_EXTRA_TOOLS (lines of the same form). Each tool is a column.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
work=${BENCH_DIR:-/tmp/extract-bench}
build=${BENCH_BUILD:-$root/build-bench}

bench=$build/bench/ExtractBench

TOOLS=(
  "unrar|unrar x -inul -o+ {archive} {dest}/"
  "loop|$bench loop {archive} {dest}"
  "trar|$bench trar {archive} {dest}"
  "window|$build/bench/WindowInstallBench {archive} {dest}"
  "7z|7z x -y -bso0 -bsp0 -o{dest} {archive}"
  "unar|unar -q -f -D -o {dest} {archive}"
  "bsdtar|bsdtar -x -f {archive} -C {dest}"
)
if [ -n "${BENCH_EXTRA_TOOLS:-}" ]; then
  while IFS= read -r line; do
    [ -n "$line" ] && TOOLS+=("$line")
  done <<<"$BENCH_EXTRA_TOOLS"
fi

if [ -n "${BENCH_TOOLS:-}" ]; then
  picked=()
  for tool in "${TOOLS[@]}"; do
    case " $BENCH_TOOLS " in *" ${tool%%|*} "*) picked+=("$tool") ;; esac
  done
  TOOLS=("${picked[@]}")
fi
# Only the benchmark programs the picked tools run are built.
targets=()
case " ${TOOLS[*]} " in *"$bench "*) targets+=(ExtractBench) ;; esac
case " ${TOOLS[*]} " in *"/WindowInstallBench "*) targets+=(WindowInstallBench) ;; esac
if [ ${#targets[@]} -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
fi
for tool in "${TOOLS[@]}"; do
  command=${tool#*|}
  command -v "${command%% *}" >/dev/null ||
    { echo "missing tool ${command%% *} (scripts/setup.sh installs it)" >&2; exit 1; }
done
archives=(${BENCH_ARCHIVES:-a b b-qo c})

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

# (c): the same binaries on every machine with the same Wine package.
make_binaries_archive() {
  local dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
  [ -d "$dlls" ] || { echo "missing $dlls (scripts/setup.sh installs wine64)" >&2; exit 1; }
  rm -rf "$work/c" "$work/c.rar"
  mkdir -p "$work/c/bin"
  python3 - "$dlls" "$work/c" <<'PY'
import os, random, shutil, sys
dlls, out = sys.argv[1:]
rnd = random.Random(11)
mb = 1 << 20
total = 0
for name in sorted(os.listdir(dlls)):
    path = os.path.join(dlls, name)
    if total >= 120 * mb or not name.endswith('.dll'):
        continue
    shutil.copyfile(path, os.path.join(out, 'bin', name))
    total += os.path.getsize(path)
# 2 MB of the largest binary, 20 times, each copy with 64 bytes changed.
largest = max((os.path.join(dlls, n) for n in os.listdir(dlls)), key=os.path.getsize)
with open(largest, 'rb') as f:
    f.seek(mb)
    section = f.read(2 * mb)
with open(os.path.join(out, 'repeated.bin'), 'wb') as f:
    for _ in range(20):
        copy = bytearray(section)
        for _ in range(64):
            copy[rnd.randrange(len(copy))] = rnd.randrange(256)
        f.write(copy)
with open(os.path.join(out, 'random.rnd'), 'wb') as f:
    f.write(os.urandom(24 * mb))
PY
  (cd "$work/c" && rar a -r -idq -ms=rnd "$work/c.rar" .)
}

if [ "${BENCH_FRESH:-0}" = 1 ] || [ ! -e "$work/.complete" ]; then
  echo "making the archives in $work (once) ..."
  make_archives
fi
if [ "${BENCH_FRESH:-0}" = 1 ] || [ ! -e "$work/c.rar" ]; then
  echo "making the archive of binaries in $work (once) ..."
  make_binaries_archive
fi

# run_tool <command template> <archive> -> "wall cpu" in seconds, cpu being
# the user and system time of the tool (a fairer figure on a busy machine).
# The output stays in $work/out until the next run, the tool's own output in
# $work/tool-stdout.
run_tool() {
  local dest="$work/out"
  rm -rf "$dest"
  mkdir -p "$dest"
  sync
  local cmd=${1//\{archive\}/$2}
  cmd=${cmd//\{dest\}/$dest}
  local TIMEFORMAT='%3R %3U %3S' times
  if ! times=$( { time eval "$cmd" >"$work/tool-stdout" 2>/tmp/extract-bench-stderr.$$; } 2>&1); then
    echo "failed: $cmd" >&2
    tail -n 3 /tmp/extract-bench-stderr.$$ >&2
    return 1
  fi
  awk '{printf "%.3f %.3f\n", $1, $2 + $3}' <<<"$times"
}

# What a tool extracted: the number of files and a checksum of their names
# and bytes.
tree_sum() {
  (cd "$1" && find . -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0r sha256sum |
    awk '{n++; print} END {print n " files" > "/dev/stderr"}' | sha256sum | cut -c1-16) 2>&1 |
    tr '\n' ' '
}

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

declare -A wall=() cpu=() failed=() gaps=()
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for archive in "${archives[@]}"; do
  file="$work/$archive.rar"
  run_tool "unrar x -inul -o+ {archive} {dest}/" "$file" >/dev/null || exit 1 # warms the cache
  expected=$(tree_sum "$work/out")
  # A tool that fails or extracts other files is not timed on this archive:
  # its column says "failed".
  for tool in "${TOOLS[@]}"; do
    if ! run_tool "${tool#*|}" "$file" >/dev/null; then
      failed[$archive/${tool%%|*}]=1
    elif got=$(tree_sum "$work/out") && [ "$got" != "$expected" ]; then
      echo "$archive: ${tool%%|*} extracted ${got}instead of ${expected}(unrar x)" >&2
      failed[$archive/${tool%%|*}]=1
    fi
  done
  for ((r = 0; r < runs; r++)); do
    # Each run starts with another tool, so none always follows the same one.
    for ((k = 0; k < ${#TOOLS[@]}; k++)); do
      tool=${TOOLS[(r + k) % ${#TOOLS[@]}]}
      [ -z "${failed[$archive/${tool%%|*}]:-}" ] || continue
      result=$(run_tool "${tool#*|}" "$file") || exit 1
      read -r w c <<<"$result"
      wall[$archive/${tool%%|*}]+="$w "
      cpu[$archive/${tool%%|*}]+="$c "
      # The window prints the longest time its event loop went unserved.
      if [ "${tool%%|*}" = window ]; then
        gaps[$archive]+="$(sed -n 's/.*longest unserved \([0-9.]*\) ms.*/\1/p' "$work/tool-stdout") "
      fi
    done
  done
done
rm -f /tmp/extract-bench-stderr.$$

report() { # report <title> <array name>
  local -n times=$2
  local name
  echo "$1"
  printf '%-6s' archive
  for tool in "${TOOLS[@]}"; do printf ' %9s' "${tool%%|*}"; done
  printf '   ratios to unrar:'
  for tool in "${TOOLS[@]}"; do
    name=${tool%%|*}
    [ "$name" = unrar ] || printf ' %7s' "$name"
  done
  [ -z "${times[${archives[0]}/trar]:-}" ] || [ -z "${times[${archives[0]}/loop]:-}" ] ||
    printf ' %9s' trar/loop
  echo
  for archive in "${archives[@]}"; do
    declare -A med=()
    printf '%-6s' "$archive"
    for tool in "${TOOLS[@]}"; do
      name=${tool%%|*}
      if [ -n "${failed[$archive/$name]:-}" ]; then
        printf ' %9s' failed
        continue
      fi
      med[$name]=$(tr ' ' '\n' <<<"${times[$archive/$name]}" | grep . | median)
      printf ' %8.3fs' "${med[$name]}"
    done
    printf '   %16s' ''
    for tool in "${TOOLS[@]}"; do
      name=${tool%%|*}
      [ "$name" = unrar ] ||
        printf ' %7s' "$([ -n "${med[unrar]:-}" ] && [ -n "${med[$name]:-}" ] &&
          ratio "${med[$name]}" "${med[unrar]}" || echo -)"
    done
    [ -z "${med[trar]:-}" ] || [ -z "${med[loop]:-}" ] || printf ' %9s' "$(ratio "${med[trar]}" "${med[loop]}")"
    echo
    unset med
  done
}

report "wall time, median of $runs runs" wall
report "cpu time (user + system), median of $runs runs" cpu
if [ ${#gaps[@]} -gt 0 ]; then
  echo "window: longest time the event loop went unserved, each run and the largest"
  for archive in "${archives[@]}"; do
    [ -n "${gaps[$archive]:-}" ] || continue
    printf '%-6s %s ms; largest %s ms\n' "$archive" "${gaps[$archive]% }" \
      "$(tr ' ' '\n' <<<"${gaps[$archive]}" | grep . | sort -n | tail -n 1)"
  done
fi
rm -rf "$work/out" "$work/tool-stdout"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "archives in $work"
