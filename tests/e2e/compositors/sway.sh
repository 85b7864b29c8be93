#!/usr/bin/env bash
# The Linux program on sway, a Wayland compositor, through XWayland: headless,
# with a native Wayland window as the desktop behind the mascot, the pointer
# played through wayvnc and what is shown read from grim's screenshots.
#
#   tests/e2e/compositors/sway.sh BUILD_DIR
#
# sway refuses to run as root; as root the session runs as the user pelmo-e2e,
# made here when missing. Screenshots are kept in BUILD_DIR/e2e-sway.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_suite sway "${1:-}" sway swaybar grim wayvnc swaymsg dbus-run-session dbus-send xwininfo \
  convert python3 Xwayland
bar_top=770 # swaybar, at the bottom
prepare_session "$build/app/pelmo" "$build/tests/e2e/compositors/pelmo-e2e-backdrop"

cat >"$work/config" <<CONFIG
xwayland enable
output HEADLESS-1 resolution 1280x800 bg #$backdrop_colour solid_color
default_border none
bar {
  position bottom
  tray_output *
  status_command echo Pelmo
}
CONFIG
session_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  PELMO_E2E_SESSION="$session_mark" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1
  WLR_RENDERER=pixman LANG=C.UTF-8 BROWSER="$work/browser")
# With a session bus, so that swaybar hosts StatusNotifierItems.
"${as_user[@]}" "${session_env[@]}" dbus-run-session sway -c "$work/config" >"$work/sway.log" 2>&1 &
compositor_pid=$!
socket() { ls "$work"/run/sway-ipc.*.sock 2>/dev/null | head -1; }
if ! wait_for 15 socket; then
  echo "e2e-sway: skipped: sway did not start here ($(tail -1 "$work/sway.log"))" >&2
  exit 0
fi
export SWAYSOCK
SWAYSOCK=$(socket)
wayland=$(cd "$work/run" && ls wayland-* | grep -v lock | head -1)
user_env=("${session_env[@]}" SWAYSOCK="$SWAYSOCK" WAYLAND_DISPLAY="$wayland")

# Whatever the session started gets XWayland's display: read it from there.
"${as_user[@]}" "${user_env[@]}" swaymsg exec \
  "echo \$DISPLAY \$DBUS_SESSION_BUS_ADDRESS > $work/display" >/dev/null
if ! wait_for 15 test -s "$work/display"; then
  echo "e2e-sway: skipped: sway started no XWayland here" >&2
  exit 0
fi
read -r display bus <"$work/display"

in_session() {
  local command="$*"
  if [ "${command: -1}" = "&" ]; then
    "${as_user[@]}" "${user_env[@]}" swaymsg exec "${command%&}" >/dev/null
  else
    "${as_user[@]}" "${user_env[@]}" DISPLAY="$display" "$@"
  fi
}
screenshot() { in_session grim -t ppm "$1"; }

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
in_session wayvnc 127.0.0.1 "$port" "&"
pointer() { python3 "$here/vnc_pointer.py" "$port" "$@"; }
wait_for 10 pointer move:640,400 || {
  echo "e2e-sway: wayvnc did not start; the pointer cannot be played" >&2
  exit 1
}
end_session() {
  "${as_user[@]}" "${user_env[@]}" swaymsg exit >/dev/null 2>&1
  wait "$compositor_pid" 2>/dev/null
  compositor_pid=
}

# The tray icon through a StatusNotifierItem host, swaybar: registered with the
# watcher, with the tip Pelmo and the tray menu exported. swaybar draws no menu:
# a right-click asks the item for one, and the program opens its own there.
source "$here/tray.sh"
printf '#!/bin/sh\necho "$@" >> %s/home/browser.log\n' "$work" >"$work/browser"
chmod 755 "$work/browser"
browser_log=$work/home/browser.log # $BROWSER, in the session's environment
icon_x=1266 icon_y=790 # the rightmost thing on the bar at the bottom of the screen
tray_menu() {
  pointer move:$icon_x,$icon_y click:3 >/dev/null
  wait_for 5 menu_open || return 1
  sleep 0.5
  read -r mx my mw mh _ <<<"$menu"
  menu_box="$mx $my $mw $mh"
}
check_tray() {
  start_pelmo 70219
  wait_for 20 shown Form1 || fail "no mascot window appeared for the tray checks"
  watcher() {
    in_session env DBUS_SESSION_BUS_ADDRESS="$bus" dbus-send --session --print-reply \
      --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
      org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
      string:RegisteredStatusNotifierItems
  }
  registered() { watcher | grep -q StatusNotifierItem; }
  item() { # PROPERTY of the program's item, the last registered: swaybar keeps
    local name # those of programs gone
    name=$(watcher | sed -n 's|.*"\(:[0-9.]*\)/StatusNotifierItem".*|\1|p' | tail -1)
    in_session env DBUS_SESSION_BUS_ADDRESS="$bus" dbus-send --session --print-reply \
      --dest="$name" /StatusNotifierItem org.freedesktop.DBus.Properties.Get \
      string:org.kde.StatusNotifierItem "string:$1"
  }
  if wait_for 10 registered; then
    pass "the tray icon is registered with swaybar's StatusNotifierWatcher"
    item ToolTip | grep -q '"Pelmo"' && pass "the tray icon's tip is Pelmo" ||
      fail "the tray icon's tip is not Pelmo"
    item Menu | grep -q /MenuBar && pass "the tray icon exports the tray menu" ||
      fail "the tray icon exports no menu"
  else
    fail "no StatusNotifierItem registered"
  fi
  sleep 1
  shot tray >/dev/null
  tray_round 1
  session_processes | awk '$2 == "pelmo" {print $1}' | xargs -r kill
  wait_for 5 pelmo_gone
}

in_session QT_QPA_PLATFORM=wayland "$work/pelmo-e2e-backdrop" "$clicks" "$backdrop_colour" "&"
sleep 2
echo "e2e-sway: sway $(sway --version | awk '{print $3}'), XWayland display $display"
check_walking
check_handling
check_tray
check_session_end
report_checks
