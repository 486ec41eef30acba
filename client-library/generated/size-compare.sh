#!/bin/sh
# Compares the compiled size of our bindings (the generated units plus the
# runtime) with what GLib's own generator, gdbus-codegen, makes of the same
# seven description files. Both are compiled as a release build with the same
# compiler optimisation; the figure is text + data of the object files, as
# `size` prints them. GLib's generator is only measured here, never built in.
#
# Usage: client-library/generated/size-compare.sh [BUILD-DIR]
#   BUILD-DIR: a release build of the project to use or create
#              (default: build-size at the project root).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-size}

for tool in meson ninja size gdbus-codegen pkg-config cc; do
  command -v "$tool" >/dev/null 2>&1 || { echo "error: $tool is missing" >&2; exit 1; }
done

if [ ! -f "$build/build.ninja" ]; then
  meson setup "$build" "$root" --buildtype=release >/dev/null
fi
meson compile -C "$build" kxgdbus kxgdbus-test >/dev/null

# text + data of the given object files
sum_size () {
  size "$@" | awk 'NR > 1 { total += $1 + $2 } END { print total }'
}

ours=$(sum_size "$build"/client-library/generated/libkxgdbus.a.p/*.o \
  "$build"/client-library/generated/libkxgdbus-test.a.p/*.o)

# GLib's generator, one unit per description file like ours; the unit with
# the object layer gets GLib's object types too. Our two annotations become
# GLib's: a raw member is its ForceGVariant, and the object layer (a node
# annotation, which GLib's parser refuses) is its object-manager option. Same
# optimisation and position-independent code as a release build's static
# libraries.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for xml in "$here"/kx-gdbus-*.xml; do
  unit=$(basename "$xml" .xml)
  extra=""
  grep -q 'kx.Bindings.ObjectLayer' "$xml" && extra=--c-generate-object-manager
  sed -e '/kx.Bindings.ObjectLayer/d' \
    -e 's/kx.Bindings.RawVariant/org.gtk.GDBus.C.ForceGVariant/' "$xml" >"$scratch/$unit.xml"
  gdbus-codegen --interface-prefix org.freedesktop.Kolvex1. --c-namespace KxGdbus \
    $extra --output-directory "$scratch" --generate-c-code "$unit" "$scratch/$unit.xml"
  # shellcheck disable=SC2046
  cc -std=gnu11 -O3 -fPIC $(pkg-config --cflags gio-2.0 gio-unix-2.0) \
    -c "$scratch/$unit.c" -o "$scratch/$unit.o"
done
theirs=$(sum_size "$scratch"/*.o)

echo "ours (generated units + runtime): $ours bytes"
echo "gdbus-codegen output:             $theirs bytes"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "ratio: %.1f%%\n", 100 * a / b }'
