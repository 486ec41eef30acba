#!/bin/sh
# The libraries as a C user gets them: `meson install` into a scratch folder,
# then test-c-api.c compiled from the installed headers alone with the flags
# pkg-config gives, linked and run. Fails when a public header is not
# installed, an internal one is, or a library's .pc file lacks what linking
# needs.
#
# Arguments: build folder, source folder, C compiler, then extra compiler
# flags (the sanitizers the libraries were built with).
set -eu
build=$1 source=$2 cc=$3
shift 3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

meson install -C "$build" --destdir "$scratch/root" --no-rebuild --quiet >/dev/null

pc=$(find "$scratch/root" -name kolvex-common.pc)
prefix=$(sed -n 's/^prefix=//p' "$pc")
include="$scratch/root$prefix/include/kolvex"
fail=0

# Every public header of the product is installed, and no internal one.
for header in $(cd "$source" && find client-library helpers plugins -name '*.h' \
                  -not -path '*/tests/*' -not -path '*/generator/*'); do
  name=$(basename "$header")
  case $name in
    *-private.h) [ ! -e "$include/$name" ] || { echo "internal header installed: $name"; fail=1; } ;;
    *) [ -e "$include/$name" ] || { echo "public header not installed: $header"; fail=1; } ;;
  esac
done

# Every installed header is one the C test includes.
for header in "$include"/*.h; do
  name=$(basename "$header")
  grep -q "^#include \"$name\"" "$source/tests/test-c-api.c" ||
    { echo "installed header missing from tests/test-c-api.c: $name"; fail=1; }
done
[ "$fail" = 0 ] || exit 1

# Our .pc files moved to the scratch prefix; the system's stay as they are.
mkdir "$scratch/pc"
for file in "$(dirname "$pc")"/kolvex-*.pc; do
  sed "s|^prefix=.*|prefix=$scratch/root$prefix|" "$file" > "$scratch/pc/$(basename "$file")"
done
export PKG_CONFIG_PATH="$scratch/pc${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
packages=$(cd "$scratch/pc" && ls kolvex-*.pc | sed 's/\.pc$//')
# shellcheck disable=SC2086 # the package names are words
flags=$(pkg-config --cflags --libs $packages)
# shellcheck disable=SC2086 # the flags are words
"$cc" -std=gnu11 "$@" -o "$scratch/test-c-api" "$source/tests/test-c-api.c" $flags
"$scratch/test-c-api"
