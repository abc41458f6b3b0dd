#!/usr/bin/env bash
# The demo: builds what is missing, then lets the Windows console scanner load
# the sample signature file under Wine with its own loader and print it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/deps.sh"
mkdir -p build
"$root/scripts/build.sh" >build/demo-build.log 2>&1 || { tail -n 60 build/demo-build.log; exit 1; }
build/win64/prepare-wineprefix.sh

echo "sglscan --targets: the sample signature file as the scanner loads it"
echo
build/win64/wine-run.sh build/win64/bin/sglscan.exe --targets
