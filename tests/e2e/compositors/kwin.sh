#!/usr/bin/env bash
# The Linux program on KWin, Plasma's Wayland compositor, through XWayland: a
# virtual output, a native Wayland window as the desktop behind the mascot, the
# pointer played through KWin's fake input and what is shown read from KWin's
# own screenshots over D-Bus.
#
#   tests/e2e/compositors/kwin.sh BUILD_DIR
#
# As root the session runs as the user pelmo-e2e, made here when missing.
# Screenshots are kept in BUILD_DIR/e2e-kwin.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_suite kwin "${1:-}" kwin_wayland dbus-run-session xwininfo convert python3 Xwayland
require_python_dbus
tools=$build/tests/e2e/compositors
prepare_session "$build/app/pelmo" "$tools/pelmo-e2e-backdrop" "$tools/pelmo-e2e-fake-pointer" \
  "$here/kwin_shot.py"

source "$here/kwin_session.sh"
start_kwin 1280x800 || {
  echo "e2e-kwin: skipped: $session_failure" >&2
  exit 0
}

in_session() {
  local command="$*"
  if [ "${command: -1}" = "&" ]; then
    "${as_user[@]}" "${user_env[@]}" bash -c "${command%&}" &
  else
    "${as_user[@]}" "${user_env[@]}" "$@"
  fi
}
screenshot() { in_session python3 "$work/kwin_shot.py" "$1"; }
pointer() { in_session "$work/pelmo-e2e-fake-pointer" "$@"; }
wait_for 10 pointer move:640,400 || {
  echo "e2e-kwin: KWin's fake input does not take the pointer: $(pointer move:640,400 2>&1)" >&2
  exit 1
}
end_session() {
  kwin_logout
  wait "$compositor_pid" 2>/dev/null
  compositor_pid=
}

in_session QT_QPA_PLATFORM=wayland "$work/pelmo-e2e-backdrop" "$clicks" "$backdrop_colour" \
  ">$work/backdrop.log" "2>&1" "&"
# The backdrop fills (nearly all) the screen.
backdrop_shown() {
  screenshot "$work/shot.ppm" &&
    (($("${shot_tool[@]}" count "$work/shot.ppm" "$backdrop_colour") > 1000000))
}
wait_for 10 backdrop_shown || fail "the native Wayland backdrop did not fill the screen"
echo "e2e-kwin: $("$work/bin/kwin_wayland" --version 2>/dev/null), XWayland display $display"
run_checks
# KWin's log tells whether XWayland went away and was started again under the program.
cp "$work/kwin.log" "$artifacts/"
report_checks
