#!/usr/bin/env bash
# The Linux program on GNOME Shell (mutter) through XWayland: headless, with a
# native Wayland window as the desktop behind the mascot, the pointer played
# through a virtual Clutter device made by the shell's Eval and what is shown
# read from the shell's own screenshots.
#
#   tests/e2e/compositors/gnome.sh BUILD_DIR
#
# The shell runs in unsafe mode, with its top bar hidden (tests/e2e/compositors/
# gnome_session.sh), so that the backdrop fills the screen from its corner. As
# root the session runs as the user pelmo-e2e, made here when missing.
# Screenshots are kept in BUILD_DIR/e2e-gnome.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_suite gnome "${1:-}" gnome-shell gdbus dbus-run-session dbus-daemon unshare xwininfo \
  convert python3 Xwayland
require_python_dbus
source "$here/gnome_session.sh"
prepare_session "$build/app/pelmo" "$build/tests/e2e/compositors/pelmo-e2e-backdrop"
trap 'cp "$work/shell.log" "$artifacts/" 2>/dev/null; end_suite' EXIT
start_gnome 1280x800 || {
  echo "e2e-gnome: skipped: $session_failure" >&2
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
screenshot() {
  rm -f "$work/shot.png"
  in_session gdbus call --session --dest org.gnome.Shell.Screenshot \
    --object-path /org/gnome/Shell/Screenshot --method org.gnome.Shell.Screenshot.Screenshot \
    false false "$work/shot.png" >/dev/null && convert "$work/shot.png" -depth 8 "$1"
}
pointer() { in_session python3 "$here/gnome_pointer.py" "$@"; }
end_session() { gnome_logout; }

# The tray icon through the AppIndicator extension, a StatusNotifierItem host on
# the top bar that draws the item's tray menu itself: a double-click on the icon
# activates the item, a single click or a right-click opens its menu.
source "$here/tray.sh"
printf '#!/bin/sh\necho "$@" >> %s/home/browser.log\n' "$work" >"$work/browser"
chmod 755 "$work/browser"
browser_log=$work/home/browser.log
user_env+=(BROWSER="$work/browser")
# The program's icon on the top bar, once the extension has shown it: [key, actor].
indicator='Object.entries(Main.panel.statusArea).find(([k, v]) => v && v.mapped &&
  k.includes("/StatusNotifierItem"))'
box() { # JS of an actor: prints its X Y W H on the screen
  echo "(a => a ? a.get_transformed_position().concat(a.get_transformed_size())
    .map(Math.round).join(' ') : '')($1)"
}
js_string() { evaluate "$1" | sed -E "s/^\(true, '\"?([^\"']*)\"?'\)$/\1/"; }
tray_menu() {
  pointer move:"$icon_x,$icon_y" click:3 >/dev/null
  menu_up() { [ "$(js_string "($indicator || [0, {menu: {}}])[1].menu.isOpen === true ? 'up' : ''")" = up ]; }
  wait_for 5 menu_up || return 1
  sleep 0.5
  # The items' own box, without the menu's padding.
  menu_box=$(js_string "(items => { const b = items.map(i => i.get_transformed_position()
    .concat(i.get_transformed_size())); const top = b[0][1], last = b[b.length - 1];
    return [b[0][0], top, b[0][2], last[1] + last[3] - top].map(Math.round).join(' '); })
    ($indicator[1].menu._getMenuItems())")
  [ -n "$menu_box" ]
}
check_tray() {
  evaluate 'Main.panel.show()' >/dev/null
  start_pelmo 70219
  wait_for 20 shown Form1 || fail "no mascot window appeared for the tray checks"
  local ix iy iw ih
  icon_shown() { read -r ix iy iw ih < <(js_string "$(box "($indicator || [])[1]")") && ((iw > 0)); }
  if wait_for 10 icon_shown; then
    icon_x=$((ix + iw / 2)) icon_y=$((iy + ih / 2))
    pass "the tray icon shows on the top bar ($ix,$iy ${iw}x$ih)"
    local name # the item's bus name, from the extension's key appindicator-NAME@PATH
    name=$(js_string "$indicator[0].replace(/^appindicator-/, '').replace(/@.*/, '')")
    in_session gdbus call --session --dest "$name" --object-path /StatusNotifierItem \
      --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ToolTip |
      grep -q "'Pelmo'" && pass "the tray icon's tip is Pelmo" || fail "the tray icon's tip is not Pelmo"
    sleep 1
    shot tray >/dev/null
    tray_round 2
  else
    fail "no tray icon on the top bar"
  fi
  session_processes | awk '$2 == "pelmo" {print $1}' | xargs -r kill
  wait_for 5 pelmo_gone
  evaluate 'Main.panel.hide()' >/dev/null
}

in_session QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
  "$work/pelmo-e2e-backdrop" "$clicks" "$backdrop_colour" "&"
sleep 2
echo "e2e-gnome: $(gnome-shell --version), XWayland display $display"
check_walking
check_handling
check_tray
check_session_end
report_checks
