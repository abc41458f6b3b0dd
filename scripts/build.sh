#!/usr/bin/env bash
# Configures (once) and builds the native tree build/host and the Windows
# tree build/win64. Incremental: only what changed is rebuilt.
#   scripts/build.sh           both trees
#   scripts/build.sh --fuzz    also the libFuzzer tree build/fuzz (clang)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

configure() {  # dir, cmake arguments...
  local dir=$1; shift
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

configure build/host -DSG_SANITIZE=ON
cmake --build build/host -j"$jobs"

configure build/win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DSG_HOST_SIGC="$root/build/host/bin/sigc"
cmake --build build/win64 -j"$jobs"

if [ "${1:-}" = "--fuzz" ]; then
  CC=clang CXX=clang++ configure build/fuzz -DSG_FUZZ=ON
  cmake --build build/fuzz -j"$jobs"
fi
