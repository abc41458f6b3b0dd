#!/usr/bin/env bash
# vigilet_e2e.sh CASE: one end-to-end case of vigilet.exe under Wine.
# Environment: SG_BUILD (the Windows build tree) and SG_SOURCE (the sources).
# Uses the build tree's prefix and DISPLAY when set, else a display of its
# own. Each case resets the monitor's settings key, plants what it needs,
# and removes all of it again on the way out.
set -euo pipefail

case_name=${1:?usage: vigilet_e2e.sh CASE}
build=${SG_BUILD:?}
bin=$build/bin
run=$build/wine-run.sh
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
drive_c=$WINEPREFIX/drive_c
shots=$build/screenshots

settings_key='HKCU\Software\Quorlane\Vigilet'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
tick_ms=750

cleanups=()
on_exit() {
  local status=$?
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}" >/dev/null 2>&1 || true; done
  exit $status
}
trap on_exit EXIT

if [ -z "${DISPLAY:-}" ]; then
  display_number=$((200 + RANDOM % 100))
  Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  cleanups+=("kill $xvfb_pid")
  for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.2; done
  export DISPLAY=":$display_number"
fi

driver() { "$run" "$bin/vgdriver.exe" "$@" | tr -d '\r'; }
reg() { "$run" reg "$@" >/dev/null 2>&1; }
fail() {
  echo "FAIL ($case_name): $*" >&2
  driver log >&2 || true
  exit 1
}
expect() {  # expect WHAT ACTUAL EXPECTED
  [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}
# The data of a registry value as `reg query` prints it ("0x1", a text).
reg_value() {
  "$run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

start_vigilet() {
  "$run" "$bin/vigilet.exe" "$@" >/dev/null 2>&1 &
  cleanups+=("stop_vigilet")
  driver wait Tspwform 30 || fail "vigilet's window did not appear"
}
stop_vigilet() {
  driver close Tspwform || true
  driver gone Tspwform 15
}

# Settings for a case: a fresh key with the given DWORD values (NAME=VALUE).
use_settings() {
  reg delete "$settings_key" /f || true
  reg add "$settings_key" /f
  for pair in "$@"; do reg add "$settings_key" /v "${pair%%=*}" /t REG_DWORD /d "${pair#*=}" /f; done
}
cleanups+=("reg delete '$settings_key' /f")

driver gone Tspwform 15 || fail "a monitor from an earlier case still runs"

case $case_name in

process_target)
  # cmesys.exe is a "gator" file target of the sample signatures.
  mkdir -p "$drive_c/vgtest_proc"
  cp "$bin/idle.exe" "$drive_c/vgtest_proc/cmesys.exe"
  cleanups+=("rm -rf '$drive_c/vgtest_proc'")
  "$run" 'C:\vgtest_proc\cmesys.exe' 120 >/dev/null 2>&1 &
  cleanups+=("kill $! 2>/dev/null")
  for _ in $(seq 50); do [ "$(driver running cmesys.exe)" = 1 ] && break; sleep 0.2; done
  expect "planted process running" "$(driver running cmesys.exe)" 1

  use_settings Refresh=$tick_ms Autopop=0 ForceUnload=0
  start_vigilet
  warning='Warning! GATOR-module loaded: cmesys.exe (C:\vgtest_proc\cmesys.exe)'
  driver waitlog "$warning" 2 20 || fail "the running target is not reported on every tick"
  expect "target left running without Force unloading" "$(driver running cmesys.exe)" 1
  stop_vigilet

  use_settings Refresh=$tick_ms Autopop=0 ForceUnload=1
  start_vigilet
  driver waitlog "$warning" 1 20 || fail "the target is not reported"
  driver waitlog 'cmesys.exe unloaded successfull!' 1 10 || fail "the target is not ended"
  for _ in $(seq 50); do [ "$(driver running cmesys.exe)" = 0 ] && break; sleep 0.2; done
  expect "processes named cmesys.exe after Force unloading" "$(driver running cmesys.exe)" 0
  ;;

registry_target)
  # HKCU\Software\Xupiter is a key target (category "xupiter", root 1).
  reg add 'HKCU\Software\Xupiter' /f
  cleanups+=("reg delete 'HKCU\\Software\\Xupiter' /f")
  use_settings Refresh=$tick_ms Autopop=0
  start_vigilet
  driver waitlog 'Warning! XUPITER Key detected: HKEY_CURRENT_USER\software\xupiter' 3 20 ||
    fail "the key target is not reported on every tick"
  ;;

cookies)
  shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
  cookies=$(reg_value "$shell_folders" Cookies)
  [ -n "$cookies" ] || fail "the prefix has no Cookies shell folder"
  folder=$drive_c/$(echo "${cookies#?:\\}" | tr '\\' '/')
  mkdir -p "$folder"
  cleanups+=("rm -f '$folder'/vgtest@*")
  printf 'id=4711\r\n' > "$folder/vgtest@gator[1].txt"
  printf 'id=4711\r\n' > "$folder/vgtest@doubleclick[1].txt"
  printf 'id=opt_out\r\n' > "$folder/vgtest@doubleclick[2].txt"

  use_settings Refresh=3500 Autopop=0 KillBadCookies=1
  start_vigilet
  driver waitlog 'Cookie removed:vgtest@gator[1].txt' 1 15 || fail "the tracking cookie is not removed at start"
  driver waitlog 'Cookie removed:vgtest@doubleclick[1].txt' 1 15 || fail "the doubleclick cookie is not removed"
  [ ! -e "$folder/vgtest@gator[1].txt" ] || fail "the tracking cookie is still there"
  [ ! -e "$folder/vgtest@doubleclick[1].txt" ] || fail "the doubleclick cookie is still there"
  [ -e "$folder/vgtest@doubleclick[2].txt" ] || fail "the opt-out cookie was deleted"
  [ "$(driver log | grep -c 'doubleclick\[2\]' || true)" = 0 ] || fail "the opt-out cookie was logged"

  # A new tracking cookie is seen by the folder watcher; an unrelated new
  # cookie written with it stays.
  printf 'id=1\r\n' > "$folder/vgtest@plainsite[1].txt"
  printf 'id=1\r\n' > "$folder/vgtest@webhancer[1].txt"
  driver waitlog 'Cookie removed:vgtest@webhancer[1].txt' 1 15 || fail "the new tracking cookie is not removed"
  for _ in $(seq 50); do [ ! -e "$folder/vgtest@webhancer[1].txt" ] && break; sleep 0.2; done
  [ ! -e "$folder/vgtest@webhancer[1].txt" ] || fail "the new tracking cookie is still there"
  [ -e "$folder/vgtest@plainsite[1].txt" ] || fail "an unrelated new cookie was deleted"
  ;;

second_start)
  use_settings Autopop=0
  start_vigilet
  timeout 30 "$run" "$bin/vigilet.exe" >/dev/null 2>&1 || fail "the second start did not end by itself (status $?)"
  expect "monitor windows after a second start" "$(driver count Tspwform)" 1
  ;;

start_in_tray)
  # The first argument is compared in lower case.
  use_settings Autopop=0
  "$run" "$bin/vigilet.exe" /MIN >/dev/null 2>&1 &
  cleanups+=("stop_vigilet")
  for _ in $(seq 100); do [ "$(driver count Tspwform)" = 1 ] && break; sleep 0.2; done
  expect "monitor windows" "$(driver count Tspwform)" 1
  expect "window shown after /MIN" "$(driver visible Tspwform)" 0
  # A double click on the tray icon (its callback message, WM_APP + 2,
  # carrying WM_LBUTTONDBLCLK) brings the window back.
  driver message $((0x8002)) $((0x0203))
  driver wait Tspwform 10 || fail "the window does not come back from the tray"
  ;;

exit_asks)
  use_settings Autopop=0
  start_vigilet
  driver post 206   # Options, Exit
  expect "question" "$(driver box Vigilet 10 7)" "Close Vigilet?"
  sleep 1
  expect "monitor windows after No" "$(driver count Tspwform)" 1
  driver post 206
  driver box Vigilet 10 6 >/dev/null || fail "no question the second time"
  driver gone Tspwform 10 || fail "Yes does not close the monitor"
  ;;

fatal_error)
  # A yes/no value stored as text cannot be read: the monitor reports the
  # error and ends.
  use_settings Autopop=0
  reg add "$settings_key" /v TopWin /t REG_SZ /d yes /f
  "$run" "$bin/vigilet.exe" >/dev/null 2>&1 &
  vigilet_pid=$!
  cleanups+=("stop_vigilet")
  text=$(driver box Vigilet 20 1) || fail "no error box"
  case $text in
    'Warning! Critical error.'*'Click OK to terminate Vigilet.') ;;
    *) fail "error box text: $text" ;;
  esac
  status=0
  wait "$vigilet_pid" || status=$?
  [ "$status" != 0 ] || fail "the monitor did not end with a failure status"
  expect "monitor windows after the error" "$(driver count Tspwform)" 0
  ;;

snap_and_export)
  use_settings Autopop=0 SnapToBorder=1
  start_vigilet
  # Within 3 pixels of the work area's left edge the window lands on it;
  # at 4 it stays. (Without a taskbar the work area is the whole screen.)
  driver move Tspwform 2 40
  expect "left after a move to 2" "$(driver geometry Tspwform | sed 's/.*+\(-*[0-9]*\)+.*/\1/')" 0
  driver move Tspwform 4 40
  expect "left after a move to 4" "$(driver geometry Tspwform | sed 's/.*+\(-*[0-9]*\)+.*/\1/')" 4
  driver move Tspwform -50 40
  expect "left after a move beyond the edge" "$(driver geometry Tspwform | sed 's/.*+\(-*[0-9]*\)+.*/\1/')" 0

  rm -f "$drive_c/vgtest_export.txt"
  cleanups+=("rm -f '$drive_c/vgtest_export.txt'")
  driver post 205   # Export Log
  driver savefile 10 'C:\vgtest_export.txt' || fail "the save dialog did not open"
  for _ in $(seq 50); do [ -s "$drive_c/vgtest_export.txt" ] && break; sleep 0.2; done
  [ -s "$drive_c/vgtest_export.txt" ] || fail "the log was not exported"
  expect "first exported line" "$(head -n 1 "$drive_c/vgtest_export.txt")" $'Quorlane Vigilet v2.4\r'
  driver log | tr -d '\r' | sed '/^$/d' > "$build/vgtest_log.txt"
  tr -d '\r' < "$drive_c/vgtest_export.txt" | sed '/^$/d' | head -n "$(wc -l < "$build/vgtest_log.txt")" |
    diff - "$build/vgtest_log.txt" >/dev/null || fail "the exported lines differ from the log"
  rm -f "$build/vgtest_log.txt"
  ;;

scanner_running)
  reg add 'HKCU\Software\Xupiter' /f
  cleanups+=("reg delete 'HKCU\\Software\\Xupiter' /f")
  use_settings Refresh=$tick_ms Autopop=0
  start_vigilet
  driver waitlog ' Key detected: ' 1 20 || fail "the key target is not reported before the scanner starts"

  "$run" "$bin/sglstub.exe" >/dev/null 2>&1 &
  cleanups+=("driver close TSGLMAIN")
  driver wait TSGLMAIN 20 || fail "the scanner stand-in did not appear"
  # A tick may be under way while the stand-in appears; clear after it.
  sleep 1
  driver command 204
  sleep $(( 4 * tick_ms / 1000 + 1 ))
  [ "$(driver log | grep -c 'Warning!' || true)" = 0 ] || fail "a pass reported while the scanner window exists"

  driver close TSGLMAIN
  driver gone TSGLMAIN 15 || fail "the scanner stand-in did not close"
  driver waitlog 'Spyglean unloaded.' 1 10 || fail "message 1792 is not answered"
  driver waitlog ' Key detected: ' 1 20 || fail "the passes do not resume after the scanner closed"
  ;;

preferences)
  reg delete "$settings_key" /f || true
  reg delete "$run_key" /v 'Quorlane Vigilet' /f || true
  cleanups+=("reg delete '$run_key' /v 'Quorlane Vigilet' /f")
  start_vigilet
  "$run" reg query "$settings_key" >/dev/null 2>&1 || fail "the settings key is not created at start"

  driver command 202
  driver wait TForm3 10 || fail "the preferences window did not open"
  expect "Auto popup by default" "$(driver checked TForm3 302)" 1
  expect "Force unloading by default" "$(driver checked TForm3 303)" 0
  expect "Automatic mode while Launch Spyglean is off" "$(driver enabled TForm3 306)" 0
  expect "slider by default" "$(driver sliderpos TForm3 300)" 1
  driver click TForm3 303   # Force unloading
  driver click TForm3 308   # Snap to borders
  driver click TForm3 311   # Green display
  driver click TForm3 301   # Launch Spyglean
  expect "Automatic mode after Launch Spyglean" "$(driver enabled TForm3 306)" 1
  driver click TForm3 306   # Automatic mode
  driver click TForm3 305   # Autostart Vigilet
  driver slider TForm3 300 0
  driver click TForm3 322   # Proceed

  expect ForceUnload "$(reg_value "$settings_key" ForceUnload)" 0x1
  expect SnapToBorder "$(reg_value "$settings_key" SnapToBorder)" 0x1
  expect Dispmode "$(reg_value "$settings_key" Dispmode)" 0x1
  expect Refresh "$(reg_value "$settings_key" Refresh)" 0x2ee
  expect RunSpyglean "$(reg_value "$settings_key" RunSpyglean)" 0x1
  expect Autospyglean "$(reg_value "$settings_key" Autospyglean)" 0x1
  expect Autopop "$(reg_value "$settings_key" Autopop)" 0x1
  expect TopWin "$(reg_value "$settings_key" TopWin)" 0x0
  case $(reg_value "$settings_key" SpygleanHomedir) in *'\spyglean.exe') ;; *) fail "SpygleanHomedir";; esac
  autostart=$(reg_value "$run_key" 'Quorlane Vigilet')
  case $autostart in *'vigilet.exe" /min'|*'vigilet.exe /min') ;; *) fail "autostart entry: '$autostart'";; esac
  stop_vigilet

  start_vigilet
  driver command 202
  driver wait TForm3 10 || fail "the preferences window did not open again"
  expect "stored Force unloading" "$(driver checked TForm3 303)" 1
  expect "stored Green display" "$(driver checked TForm3 311)" 1
  expect "stored slider" "$(driver sliderpos TForm3 300)" 0
  expect "stored autostart" "$(driver checked TForm3 305)" 1
  # "Close" throws changes away.
  driver click TForm3 303
  driver click TForm3 321
  expect "ForceUnload after Close" "$(reg_value "$settings_key" ForceUnload)" 0x1
  driver command 202
  driver wait TForm3 10 || fail "the preferences window did not open a third time"
  expect "Force unloading after Close" "$(driver checked TForm3 303)" 1
  ;;

screenshots)
  mkdir -p "$shots"
  # Without a window manager Wine draws the window frames itself only when
  # told to; the pictures should show them.
  reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f
  cleanups+=("reg delete 'HKCU\\Software\\Wine\\X11 Driver' /v Decorated /f")
  reg add 'HKCU\Software\Xupiter' /f
  cleanups+=("reg delete 'HKCU\\Software\\Xupiter' /f")
  use_settings Refresh=3500 Autopop=0 Dispmode=0
  start_vigilet
  driver waitlog ' Key detected: ' 1 20 || fail "no warning to show"
  driver command 210   # Insert current processlist
  shot() {  # shot CLASS NAME
    local geometry
    geometry=$(driver geometry "$1")
    sleep 0.5
    import -window root -crop "$geometry" +repage "$shots/$2.png"
    # A blank picture means the window was not drawn.
    local spread
    spread=$(convert "$shots/$2.png" -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "$2.png is blank"
  }
  shot Tspwform vigilet_main_standard
  driver command 202
  driver wait TForm3 10 || fail "the preferences window did not open"
  shot TForm3 vigilet_preferences
  driver click TForm3 311   # Green display
  driver click TForm3 322   # Proceed
  shot Tspwform vigilet_main_green
  driver command 202
  driver wait TForm3 10 || fail "the preferences window did not open again"
  driver click TForm3 313   # Blue display
  driver click TForm3 322
  shot Tspwform vigilet_main_blue
  driver command 221
  driver wait Tform2 10 || fail "the about box did not open"
  shot Tform2 vigilet_about
  ;;

*)
  echo "unknown case: $case_name" >&2
  exit 2
  ;;
esac
echo "PASS ($case_name)"
