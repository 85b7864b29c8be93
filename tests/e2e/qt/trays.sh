#!/usr/bin/env bash
# End-to-end tests of the tray icon on the tray hosts of a Debian desktop, each
# on a private X server (Xvfb) with openbox: XEmbed trays (tint2, trayer) and a
# StatusNotifierItem host (xfce4-panel, on a session bus of the suite's own).
# On each, the icon shows with the tip "Pelmo", and the tray menu's 開く, 終了 and
# Pelmoぺーじ are reached with the pointer. The icon follows the hosts: the
# stand-in window shows while none runs, and a panel restarting does not flicker.
#
#   tests/e2e/qt/trays.sh BUILD_DIR      (the program is BUILD_DIR/app/pelmo)
#
# Screenshots are kept in BUILD_DIR/e2e-trays. Only processes started here are
# stopped, by their ids.
set -uo pipefail

build=$(cd "${1:?usage: trays.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_suite e2e-trays Xvfb openbox tint2 trayer xfce4-panel dbus-daemon dbus-send xdotool \
  xwininfo xprop import convert python3

start_desktop
start_window_manager
printf '#!/bin/sh\necho "$@" >> %s/browser.log\n' "$work" >"$work/browser"
chmod +x "$work/browser"
export BROWSER=$work/browser

at() { xdotool mousemove --sync "$1" "$2"; }
# X Y W H of what a screenshot shows inside a rectangle, off the colour of its
# corner: an icon on a panel, inside the panel's border.
spot() { # X Y W H
  convert "$(shot spot)" -crop "$(($3 - 4))x$(($4 - 4))+$(($1 + 2))+$(($2 + 2))" +repage -trim \
    -format '%X %Y %w %h' info: | awk -v x="$1" -v y="$2" '{print x + 2 + $1, y + 2 + $2, $3, $4}'
}
put_away() { # from the mascot's own menu, its second item
  local px py
  read -r px py < <(mascot_pixel "$host-put-away") || return 1
  at "$px" "$py" && xdotool click 3
  wait_for 5 menu_window && xdotool key Down Down Return && wait_for 5 hidden Form1
}
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
# X Y W H of the menu a right-click on the icon opened: the program's own, or
# one the host draws, a window that was not there before the click.
tray_menu() {
  local before id
  before=$(visible_windows)
  at "$icon_x" "$icon_y" && xdotool click 3
  menu_up() {
    for id in $(comm -13 <(echo "$before") <(visible_windows)); do
      read -r mx my mw mh < <(geometry "$id")
      ((mw >= 60 && mh >= 50 && mh <= 200)) && return 0
    done
    return 1
  }
  wait_for 5 menu_up || return 1
  sleep 0.3
  shot "$host-menu-$((++menus))" >/dev/null
}
choose() { # INDEX: the tray menu's items are 開く, 終了, Pelmoぺーじ, of one height
  at $((mx + mw / 2)) $((my + mh * (2 * $1 + 1) / 6)) && xdotool click 1
}

# tray_round HOST CLICKS: with the program's icon at (icon_x, icon_y), CLICKS
# left clicks on it bring back the mascot that was put away; so does 開く in the
# tray menu; Pelmoぺーじ opens the home page and 終了 ends the program.
tray_round() {
  host=$1
  menus=0
  if put_away; then
    at "$icon_x" "$icon_y" && xdotool click --repeat "$2" --delay 80 1
    wait_for 5 shown Form1 && pass "$host: a click on the icon brings the mascot back" ||
      fail "$host: a click on the icon did not bring the mascot back"
  else
    fail "$host: the mascot could not be put away"
  fi
  if put_away && tray_menu; then
    choose 0
    wait_for 5 shown Form1 && pass "$host: 開く in the tray menu brings the mascot back" ||
      fail "$host: 開く did not bring the mascot back"
  else
    fail "$host: no tray menu to bring the mascot back"
  fi
  : >"$work/browser.log"
  if tray_menu; then
    choose 2
    wait_for 10 grep -q '^https\?://[^/]*/pelmo/' "$work/browser.log" &&
      pass "$host: Pelmoぺーじ opens the home page" || fail "$host: no home page was opened"
  else
    fail "$host: no tray menu for the home page"
  fi
  if tray_menu; then
    choose 1
    if wait_for 10 pelmo_ended; then
      wait "$pelmo_pid"
      local status=$?
      ((status == 0)) && pass "$host: 終了 ends the program" ||
        fail "$host: the program returned $status on 終了"
    else
      fail "$host: the program did not end on 終了"
    fi
  else
    fail "$host: no tray menu to end the program"
  fi
  stop_pelmo
}

no_status_window() { ! status_window >/dev/null; }
# The tip of an XEmbed icon is Qt's tooltip, a window of the program's, shown
# while the pointer rests on the icon.
tip_up() {
  local id
  for id in $(xdotool search --onlyvisible --classname pelmo 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && return 0
  done
  return 1
}
tip_shown() {
  at "$icon_x" "$icon_y" && wait_for 5 tip_up && shot "$host-tip" >/dev/null
}

# --- no host, then tint2: the stand-in gives way, and comes back -----------------
host=tint2
start_pelmo
wait_for 15 shown Form1 || fail "no mascot window appeared"
wait_for 5 status_window && pass "without a tray host the stand-in shows" ||
  fail "no stand-in without a tray host"
start_tint2
if wait_for 5 tray_icon && wait_for 3 no_status_window; then
  pass "tint2 started later takes the icon, and the stand-in goes"
else
  fail "tint2 started later did not take the icon from the stand-in"
fi
shot tint2-took-the-icon >/dev/null
# A panel restarting within the second: the stand-in must not show meanwhile.
kill "$tint2_pid" && wait "$tint2_pid" 2>/dev/null
start_tint2
flicker=0
for _ in $(seq 20); do
  status_window >/dev/null && flicker=1
  sleep 0.2
done
((flicker == 0)) && pass "a quick restart of tint2 shows no stand-in" ||
  fail "the stand-in showed while tint2 restarted"
wait_for 5 tray_icon && pass "tint2 restarted shows the icon again" ||
  fail "no icon after tint2 restarted"
stop_tint2
started=$SECONDS
if wait_for 10 status_window; then
  pass "tint2 gone, the stand-in is back after $((SECONDS - started)) s"
  status_window >/dev/null && ! tray_icon >/dev/null || fail "the icon and the stand-in both show"
else
  fail "tint2 gone, no stand-in came back"
fi
stop_pelmo

# --- trayer, an XEmbed tray: double-click and the program's own menu --------------
host=trayer
trayer --edge bottom --align right --widthtype request --height 32 >"$work/trayer.log" 2>&1 &
pids+=($!)
trayer_pid=$!
wait_for 10 "${probe[@]}" tray || fail "trayer did not take the tray"
start_pelmo
if wait_for 15 shown Form1 && wait_for 5 tray_icon; then
  read -r ix iy iw ih < <(geometry "$(tray_icon)")
  icon_x=$((ix + iw / 2)) icon_y=$((iy + ih / 2))
  pass "trayer shows the icon"
  tip_shown && pass "trayer: the icon's tip shows" || fail "trayer: no tip on the icon"
  tray_round trayer 2
else
  fail "trayer shows no icon"
  stop_pelmo
fi
kill "$trayer_pid"
wait "$trayer_pid" 2>/dev/null

# --- xfce4-panel, a StatusNotifierItem host: its own menu, from the item's DBusMenu ---
host=xfce4-panel
dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>"$work/bus.log" &
pids+=($!)
wait_for 5 test -s "$work/bus" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
panel_xml=$HOME/.config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml
mkdir -p "$(dirname "$panel_xml")"
cat >"$panel_xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
panel_pid=
start_panel() {
  xfce4-panel >>"$work/panel.log" 2>&1 &
  panel_pid=$!
  pids+=($panel_pid)
}
watcher() { # PROPERTY: the StatusNotifierWatcher's
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "string:$1"
}
registered() { watcher RegisteredStatusNotifierItems | grep -q /StatusNotifierItem; }
item() { # PROPERTY: the program's StatusNotifierItem's
  local name
  name=$(watcher RegisteredStatusNotifierItems | sed -n 's|.*"\(:[0-9.]*\)/StatusNotifierItem".*|\1|p')
  dbus-send --session --print-reply --dest="$name" /StatusNotifierItem \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem "string:$1"
}
start_panel
wait_for 10 sh -c 'dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher \
  /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
  string:IsStatusNotifierHostRegistered | grep -q true' || fail "xfce4-panel hosts no StatusNotifierItems"
start_pelmo
wait_for 15 shown Form1 || fail "no mascot window appeared"
if wait_for 10 registered; then
  pass "xfce4-panel: the icon is a StatusNotifierItem"
  item ToolTip | grep -q '"Pelmo"' && pass "xfce4-panel: the item's tip is Pelmo" ||
    fail "xfce4-panel: the item's tip is not Pelmo ($(item ToolTip | tr -s ' \n' ' '))"
  item Menu | grep -q '/MenuBar' && pass "xfce4-panel: the item exports its menu" ||
    fail "xfce4-panel: the item exports no menu"
else
  fail "xfce4-panel: no StatusNotifierItem registered"
fi
sleep 1
read -r px py pw ph < <(geometry "$(xdotool search --onlyvisible --class xfce4-panel | head -1)")
if read -r sx sy sw sh < <(spot "$px" "$py" 80 "$ph") && ((sw >= 12 && sw <= 40 && sh >= 12)); then
  icon_x=$((sx + sw / 2)) icon_y=$((sy + sh / 2))
  pass "xfce4-panel shows the icon"
  at "$icon_x" "$icon_y"
  sleep 2
  shot xfce4-panel-tip >/dev/null
  tray_round xfce4-panel 1
else
  fail "xfce4-panel shows no icon"
  stop_pelmo
fi

# The panel restarting, then gone, then back: the item follows it.
start_pelmo
wait_for 10 registered
kill "$panel_pid" && wait "$panel_pid" 2>/dev/null
start_panel
flicker=0
for _ in $(seq 20); do
  status_window >/dev/null && flicker=1
  sleep 0.2
done
((flicker == 0)) && pass "xfce4-panel: a quick restart shows no stand-in" ||
  fail "xfce4-panel: the stand-in showed while the panel restarted"
wait_for 10 registered && pass "xfce4-panel: restarted, it shows the item again" ||
  fail "xfce4-panel: restarted, the item is not registered"
kill "$panel_pid" && wait "$panel_pid" 2>/dev/null
wait_for 10 status_window && pass "xfce4-panel gone, the stand-in shows" ||
  fail "xfce4-panel gone, no stand-in"
start_panel
wait_for 10 registered && wait_for 5 no_status_window && pass "xfce4-panel back, the item returns and the stand-in goes" ||
  fail "xfce4-panel back, the item did not return or the stand-in stayed"
shot xfce4-panel-back >/dev/null
stop_pelmo

report_checks
