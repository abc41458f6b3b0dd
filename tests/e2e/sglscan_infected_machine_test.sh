#!/usr/bin/env bash
# sglscan over the infected machine in a fresh Wine prefix: the log and the
# found items exactly as expected, the planted process ended, and nothing
# else on the machine changed (a scan only ends processes; removing is a
# separate command).
#   sglscan_infected_machine_test.sh BIN_DIR
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
prefix=$work/prefix
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The scanner in a folder of its own: its settings, ignore list and log
# file cannot mix with another test's.
mkdir -p "$work/app"
cp "$bin/sglscan.exe" "$bin/reflist.sig" "$work/app/"

planted=$("$here/plant_infected_machine.sh" "$prefix" "$bin")
for _ in $(seq 50); do
  pgrep -f xupiterstarter >/dev/null && break
  sleep 0.2
done
pgrep -f xupiterstarter >/dev/null || fail "the planted process did not start"

# What a scan must leave as it was: the registry places the machine has
# entries in, and every file on drive C with its checksum.
snapshot() {
  local out=$1
  : >"$out"
  for key in "HKEY_LOCAL_MACHINE\\Software" \
             "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\WinSock2" \
             "HKEY_CURRENT_USER\\Software\\Xupiter" \
             "HKEY_CURRENT_USER\\Software\\Harmless Tools"; do
    wine regedit /E "$(winepath -w "$work/part.reg")" "$key" >/dev/null 2>&1 \
      || fail "cannot export $key"
    cat "$work/part.reg" >>"$out"
  done
  (cd "$prefix/drive_c" && find . -type f ! -ipath './windows/temp/*' ! -ipath './users/*/temp/*' \
     -print0 | sort -z | xargs -0 md5sum) >>"$out"
}
snapshot "$work/before.txt"

set +e
wine "$work/app/sglscan.exe" --memory --quick --drives C --list >"$work/out.txt" 2>"$work/err.txt"
status=$?
set -e
[ "$status" -eq 1 ] || fail "exit code $status, expected 1 (found); stderr: $(cat "$work/err.txt")"
[ ! -s "$work/err.txt" ] || fail "unexpected messages: $(cat "$work/err.txt")"

# The log without its date line. The memory section lists every process of
# the machine: Wine's own service processes come and go with the Wine
# version and the display, so their lines, the numbering and the process
# total are left out; every other line is compared as it stands.
normalise() {
  tr -d '\r' | grep -v '^Scan initialized on ' | awk '
    # Each process is an empty line and its "#:N : name" line.
    /^#:[0-9]+ : (services|winedevice|plugplay|svchost|rpcss|explorer|conhost|start|tabtip|wineboot|winemenubuilder)\.exe$/ {
      held = 0; next
    }
    { if (held) print ""; held = 0 }
    /^$/ { held = 1; next }
    { sub(/^#:[0-9]+ : /, "#:N : "); sub(/^Total modules found:[0-9]+$/, "Total modules found:N"); print }
    END { if (held) print "" }'
}
normalise <"$work/out.txt" >"$work/actual.txt"
normalise <"$here/expected_scan.txt" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/actual.txt" || fail "the scan's output differs from expected_scan.txt"

for _ in $(seq 50); do
  kill -0 "$planted" 2>/dev/null || break
  sleep 0.2
done
! kill -0 "$planted" 2>/dev/null || fail "the planted process still runs"

snapshot "$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" >"$work/changes.txt" \
  || fail "the scan changed the machine: $(head -40 "$work/changes.txt")"
echo "sglscan on the infected machine: ok"
