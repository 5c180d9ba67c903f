#!/usr/bin/env bash
# The library as another program sees it: installs it (components "library" and "development") into a
# fresh prefix, checks that every header the installed headers include is installed too, builds the
# examples against the installed CMake package and a program through pkg-config, and runs them.
#
#     package_test.sh BUILD_DIR SOURCE_DIR GENERATOR CXX [LAUNCHER]
set -euo pipefail
build=$1 source=$2 generator=$3 cxx=$4 launcher=${5:-}
prefix=$build/package-test
rm -rf "$prefix"
mkdir -p "$prefix"
for component in library development; do
    cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
include=$prefix/include/dovrane
pc=$(find "$prefix" -name dovrane-controls.pc)
libdir=$(dirname "$(dirname "$pc")")

# Every quoted include of an installed header names an installed header; the others are the
# standard library's, the system's or Qt's.
missing=0
while IFS=: read -r header name; do
    if [ ! -f "$include/$name" ]; then
        echo "package: ${header#"$include/"} includes $name, which is not installed" >&2
        missing=1
    fi
done < <(grep -r -o -H '^#include "[^"]*"' "$include" | sed 's/:#include "\(.*\)"$/:\1/')
[ $missing -eq 0 ]

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# The examples, each with a CMakeLists of its own that knows only find_package(Dovrane).
for example in form-window level-meter; do
    cmake -S "$source/examples/$example" -B "$prefix/$example" -G "$generator" \
        -DCMAKE_CXX_COMPILER="$cxx" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} \
        -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$prefix/$example" >/dev/null
done
"$prefix/form-window/form-window" --check
[ -f "$prefix/level-meter/level-meter.so" ]

# pkg-config, for other build systems.
export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion dovrane-controls)" = 1.0.0 ]
# shellcheck disable=SC2046
$launcher "$cxx" -std=c++20 -o "$prefix/outside" "$source/tests/package/outside.cpp" \
    $(pkg-config --cflags --libs dovrane-controls)
LD_LIBRARY_PATH=$libdir "$prefix/outside"
