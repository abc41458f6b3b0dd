#!/usr/bin/env bash
# sglscan --targets under Wine against sigc's own dump of the same file, and
# the critical error when no reference file can be found.
#   sglscan_targets_test.sh WINE_RUN BIN_DIR
set -euo pipefail
wine_run=$1
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The loaded table equals the compiler's dump of the file.
"$wine_run" "$bin/sglscan.exe" --targets | tr -d '\r' >"$work/loaded.txt" \
  || fail "sglscan --targets exited with $?"
"$wine_run" "$bin/sigc.exe" dump "$bin/reflist.sig" | tr -d '\r' >"$work/dumped.txt"
[ -s "$work/loaded.txt" ] || fail "sglscan printed nothing"
diff -u "$work/dumped.txt" "$work/loaded.txt" || fail "loaded table differs from the dump"

# --ref names another folder: its file is taken.
mkdir -p "$work/other"
printf 'stamp\tdemo-2\ncategory\tacme\ntarget\t0\t0\t0\t2\t\tAcmeBar.EXE\t\n' >"$work/other.sigsrc"
"$wine_run" "$bin/sigc.exe" compile "$(winepath -w "$work/other.sigsrc")" "$(winepath -w "$work/other/reflist.sig")" >/dev/null
"$wine_run" "$bin/sglscan.exe" --targets --ref "$(winepath -w "$work/other")" | tr -d '\r' >"$work/other.txt"
grep -qx "stamp	demo-2" "$work/other.txt" || fail "--ref folder not used: $(head -3 "$work/other.txt")"
grep -qx "target	0	0	0	2		acmebar.exe	" "$work/other.txt" || fail "target not lower-cased as loaded"

# A program folder without reflist.sig and no usable --ref: critical error, exit 2.
mkdir -p "$work/bare"
cp "$bin/sglscan.exe" "$work/bare/"
set +e
"$wine_run" "$work/bare/sglscan.exe" --targets --ref "$(winepath -w "$work/nowhere")" \
  >"$work/out.txt" 2>"$work/err.txt"
status=$?
set -e
[ "$status" -eq 2 ] || fail "exit code $status, expected 2"
[ ! -s "$work/out.txt" ] || fail "printed a table without a reference file"
grep -q 'Critical error!' "$work/err.txt" || fail "no critical error text: $(cat "$work/err.txt")"
grep -q 'Signaturefile "reflist.sig" not found!' "$work/err.txt" || fail "critical error text incomplete"
echo "sglscan --targets: ok"
