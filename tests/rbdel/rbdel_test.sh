#!/usr/bin/env bash
# rbdel.exe as Windows starts it at log-on: from the current user's RunOnce
# value "SGL", with the command line the removal writes. Files with every
# flag and a file another program holds for a while are deleted and nothing
# else; a command line naming a folder, relative or unquoted paths and
# wildcards deletes nothing and ends with exit code 1.
#   rbdel_test.sh WINE_RUN BIN_DIR
set -Eeuo pipefail
wine_run=$(realpath "$1")
bin=$(realpath "$2")
work=$(mktemp -d)
holder=
cleanup() {
  [ -z "$holder" ] || wait "$holder" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# A step that fails outside a check still says where.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR

helper() { "$wine_run" "$bin/rbdel_test_helper.exe" "$@"; }
winpath() { "$wine_run" winepath -w "$1" | tr -d '\r'; }
# A REGEDIT4 string: backslashes and quotes escaped.
reg_string() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }
# Writes the RunOnce value as the removal does, then plays the log-on.
log_on_with() {
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce]\r\n"SGL"="%s"\r\n' \
    "$(reg_string "$1")" >"$work/runonce.reg"
  "$wine_run" regedit /S "$(winpath "$work/runonce.reg")" || fail "cannot write the RunOnce value"
  helper runonce SGL
}
listing() { (cd "$work/disk" && find . | sort); }

# The program folder has a blank in its name, as "Program Files" has.
mkdir -p "$work/Program Folder" "$work/disk/sub"
cp "$bin/rbdel.exe" "$work/Program Folder/"
program=$(winpath "$work/Program Folder")\\rbdel.exe
disk=$(winpath "$work/disk")
for name in plain.dll "with blank.dll" protected.dll held.dll keep.dll sub/inner.txt; do
  printf 'MZ\r\n' >"$work/disk/$name"
done

helper protect "$disk\\protected.dll" || fail "cannot set the flags of protected.dll"
flags=$(helper attributes "$disk\\protected.dll" | tr -d '\r')
(( (16#$flags & 7) == 7 )) || fail "protected.dll has flags $flags, not read-only, hidden and system"

# The held file stays open for 2 s after the marker appears; rbdel starts
# long before that and must wait for it.
helper hold "$disk\\held.dll" 2000 "$disk\\sub\\held.ready" &
holder=$!
for _ in $(seq 100); do
  [ -e "$work/disk/sub/held.ready" ] && break
  sleep 0.1
done
[ -e "$work/disk/sub/held.ready" ] || fail "the holder did not open held.dll"

# The current folder holds keep.dll: a relative path must not reach it.
cd "$work/disk"
status=0
log_on_with "\"$program\" \"$disk\\plain.dll\" \"$disk\\with blank.dll\" \"$disk\\protected.dll\" \"$disk\\held.dll\" \"$disk\\missing.dll\" " || status=$?
[ -e "$work/disk/sub/held.ready" ] \
  && fail "rbdel ended while held.dll was still held open: it did not wait for it"
wait "$holder" || fail "the holder failed"
holder=
[ "$status" -eq 0 ] || fail "rbdel exited with $status, expected 0 (all named files gone)"
expected=$'.\n./keep.dll\n./sub\n./sub/inner.txt'
[ "$(listing)" = "$expected" ] || fail "after rbdel the disk holds: $(listing)"

# Nothing here is a file rbdel may delete: a folder, a relative path (bare
# and quoted), a wildcard, an unquoted absolute path.
before=$(listing)
status=0
log_on_with "\"$program\" \"$disk\\sub\" keep.dll \"keep.dll\" \"$disk\\*.dll\" $disk\\keep.dll " || status=$?
[ "$status" -eq 1 ] || fail "rbdel exited with $status for arguments it must refuse, expected 1"
[ "$(listing)" = "$before" ] || fail "rbdel deleted what it must refuse: $(listing)"
echo "rbdel: ok"
