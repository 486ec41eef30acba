#!/bin/sh
# Builds the benchmarks in a release build and runs them; with a revision,
# also builds that revision's libraries (release, in a scratch folder of the
# build) with the SAME benchmark sources, runs both in turn and prints the
# two figures with their ratio. The digest column tells whether both builds
# produced the same output. The machine may be busy with other work: the two
# builds take turns, KX_BENCH_TURNS times (default 3), and the best figure of
# each counts (for pauses and shares, the quietest turn of their group).
# KX_BENCH_SECONDS sets the time per benchmark (default 1).
#
#   bench/bench.sh BUILD_DIR [BASE_REV]
set -eu

build=$1
base=${2:-}
top=$(cd "$(dirname "$0")/.." && pwd)
programs="bench-sms bench-charsets bench-at bench-port-flood bench-dbus bench-smswatch"
# bench-smswatch times the build's own smswatch.
targets="$(for p in $programs; do printf 'bench/%s ' "$p"; done)tools/smswatch"

quiet () {
  out=$("$@" 2>&1) || { echo "$out"; exit 1; }
}

# $1 source tree, $2 build folder
build_release () {
  [ -f "$2/build.ninja" ] || quiet meson setup "$2" "$1" --buildtype=release
  quiet meson compile -C "$2" $targets
}

# Prints each program's lines; the private bus's daemon chatter is dropped.
run_all () {
  for p in $programs; do
    "$1/bench/$p" 2>/dev/null
  done
}

build_release "$top" "$build"

if [ -z "$base" ]; then
  echo "release build in $build; best of 5 rounds, each figure in items per second (pauses in us and shares in %: less is better)"
  run_all "$build"
  exit 0
fi

rev=$(git -C "$top" rev-parse --verify "$base^{commit}")
scratch=$(cd "$build" && pwd)/base-$(echo "$rev" | cut -c1-12)
if [ ! -f "$scratch/src/meson.build" ]; then
  rm -rf "$scratch/src"
  mkdir -p "$scratch/src"
  git -C "$top" archive "$rev" | tar -x -C "$scratch/src"
fi
# The same benchmark sources and corpus, whatever the revision had.
rm -rf "$scratch/src/bench"
cp -R "$top/bench" "$scratch/src/bench"
cp "$top/test-support/kx-test-sms-corpus.h" "$scratch/src/test-support/"
grep -q "^subdir('bench')" "$scratch/src/meson.build" ||
  sed -i "s|^subdir('tools').*|&\nsubdir('bench')|" "$scratch/src/meson.build"
build_release "$scratch/src" "$scratch/build"

echo "release builds: $(git -C "$top" rev-parse --short HEAD)$(git -C "$top" diff --quiet HEAD || echo '+changes') (new) vs $(echo "$rev" | cut -c1-7) (base)"
: > "$scratch/base.txt"
: > "$scratch/new.txt"
turn=0
while [ "$turn" -lt "${KX_BENCH_TURNS:-3}" ]; do
  for p in $programs; do
    "$scratch/build/bench/$p" 2>/dev/null >> "$scratch/base.txt"
    "$build/bench/$p" 2>/dev/null >> "$scratch/new.txt"
  done
  turn=$((turn + 1))
done
# Best of the turns, in the order of the first: the highest throughput. The
# lines of a group ("group/what") that holds pauses ("us") and shares ("%"),
# where less is better, all come from one turn, the quietest (its pauses add
# up to the least), so that a share matches the figures beside it.
best () {
  awk '
    { name = $1; turn = ++seen[name]; line[name, turn] = $0; value[name, turn] = $2
      if (turn == 1) order[n++] = name
      group = name; sub (/\/[^\/]*$/, "", group)
      if ($3 == "us" || $3 == "%") turns[group] = turn
      if (group in turns) grouped[name] = group
      if ($3 == "us") pause[group, turn] += $2 }
    END {
      for (g in turns) {
        quiet[g] = 1
        for (t = 2; t <= turns[g]; t++) if (pause[g, t] < pause[g, quiet[g]]) quiet[g] = t
      }
      for (i = 0; i < n; i++) {
        name = order[i]
        if (name in grouped) { print line[name, quiet[grouped[name]]]; continue }
        top = 1
        for (t = 2; t <= seen[name]; t++) if (value[name, t] > value[name, top]) top = t
        print line[name, top]
      }
    }' "$1"
}
best "$scratch/base.txt" > "$scratch/base-best.txt"
best "$scratch/new.txt" > "$scratch/new-best.txt"
awk '
  FNR == NR { base[$1] = $2; bdig[$1] = $NF; next }
  FNR == 1 { printf "%-34s %14s %14s %-9s %7s  %s\n", "benchmark", "base", "new", "unit", "ratio", "output" }
  {
    ratio = ($1 in base && base[$1] > 0) ? sprintf ("%6.2fx", $2 / base[$1]) : "     -"
    same = ($1 in bdig && $NF != "[-]") ? ($NF == bdig[$1] ? "same" : "DIFFERENT") : "-"
    printf "%-34s %14.0f %14.0f %-9s %7s  %s\n", $1, base[$1], $2, $3, ratio, same
  }' "$scratch/base-best.txt" "$scratch/new-best.txt"
