#!/usr/bin/env bash
# The demo: builds what is missing, makes a small infected Windows machine in
# a fresh Wine prefix (adware registry keys and values, files, folders,
# tracking cookies, a Winsock2 catalog entry and a running adware process)
# and lets the console scanner scan it (memory, registry and drive C), then
# back up and remove what it found, and put it back from the backup set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/deps.sh"
mkdir -p build
echo "Building (the first build takes several minutes; log in build/demo-build.log)..."
"$root/scripts/build.sh" >build/demo-build.log 2>&1 || { tail -n 60 build/demo-build.log; exit 1; }

prefix=$root/build/demo/prefix
export WINEPREFIX=$prefix WINEDEBUG=-all
wineserver -k 2>/dev/null || true
rm -rf "$root/build/demo"
mkdir -p "$root/build/demo/app"
cp build/win64/bin/sglscan.exe build/win64/bin/reflist.sig build/win64/bin/rbdel.exe \
  "$root/build/demo/app/"
echo "Making the infected machine in $prefix ..."
tests/e2e/plant_infected_machine.sh "$prefix" build/win64/bin >/dev/null
sleep 2

echo
echo "sglscan --memory --quick --drives C --list"
echo "-------------------------------------------"
set +e
wine "$root/build/demo/app/sglscan.exe" --memory --quick --drives C --list | tr -d '\r'
status=${PIPESTATUS[0]}
set -e
echo "-------------------------------------------"
echo "exit code $status (0 nothing found, 1 something found, 2 error)"

mkdir -p "$prefix/drive_c/backups"
echo
echo "sglscan --memory --quick --deep --drives C --backup C:\\backups\\demo.sgb --remove"
echo "(only the removal's lines; the scan log before them is left out)"
echo "-------------------------------------------"
set +e
wine "$root/build/demo/app/sglscan.exe" --memory --quick --deep --drives C \
  --backup 'C:\backups\demo.sgb' --remove | tr -d '\r' |
  sed -n '/^Removing selected components:/,$p'
set -e
echo "-------------------------------------------"
echo "Program Files now: $(ls "$prefix/drive_c/Program Files" | tr '\n' ' ')"
echo
echo "sglscan --backups C:\\backups"
wine "$root/build/demo/app/sglscan.exe" --backups 'C:\backups' | tr -d '\r'
echo "sglscan --restore C:\\backups\\demo.sgb"
wine "$root/build/demo/app/sglscan.exe" --restore 'C:\backups\demo.sgb' 2>&1 | tr -d '\r'
echo "Program Files now: $(ls "$prefix/drive_c/Program Files" | tr '\n' ' ')"
wineserver -k 2>/dev/null || true
