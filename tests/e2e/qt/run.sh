#!/usr/bin/env bash
# End-to-end tests of the Qt desktop front-end: the real program on a private X
# server (Xvfb) with a window manager (openbox), a tray host (tint2), a null
# PulseAudio sink recorded through its monitor and a logging browser; the user is
# played by xdotool and what they would see is read from screenshots.
#
#   tests/e2e/qt/run.sh BUILD_DIR      (the program is BUILD_DIR/app/pelmo)
#
# Screenshots and recordings are kept in BUILD_DIR/e2e-qt for a look afterwards.
# Only processes started here are stopped, by their ids.
set -uo pipefail

build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_suite e2e-qt Xvfb openbox tint2 pulseaudio pactl parec xdotool xwininfo xprop import \
  fc-list python3

# --- the desktop -------------------------------------------------------------
start_desktop
start_window_manager
start_tint2 || echo "e2e-qt: tint2 did not take the tray" >&2
panel_reserved() { ! xprop -root _NET_WORKAREA | grep -q '= 0, 0, 1280, 800,'; }
wait_for 10 panel_reserved || echo "e2e-qt: the panel reserved no room" >&2
start_pulse || echo "e2e-qt: PulseAudio did not start; sound checks will fail" >&2

printf '#!/bin/sh\necho "$@" >> %s/browser.log\n' "$work" >"$work/browser"
chmod +x "$work/browser"
export BROWSER=$work/browser

read -r area_left area_top area_width area_height < <(work_area)
# The desktop behind the mascot: one colour over the work area, and a witness of
# the clicks that pass through the mascot's windows.
"${probe[@]}" backdrop "$work/clicks.log" "$backdrop_colour" \
  "$area_left" "$area_top" "$area_width" "$area_height" &
pids+=($!)
wait_for 10 grep -q ready "$work/clicks.log"

# --- helpers on the program's windows ------------------------------------------
at() { xdotool mousemove --sync "$1" "$2"; }
moved_from() { # ID X Y: the sprite is drawn more than 40 pixels away from (X, Y)
  read -r x y _ _ < <(drawn "$1")
  (($(abs $((x - $2))) + $(abs $((y - $3))) > 40))
}
strawberry() { read -r w h xh yh red < <("${probe[@]}" cursor) && ((xh == 0 && yh == 0 && red > 50)); }
# A menu is open and its captions are drawn: 3 lines of text leave many pixels
# off the menu's background colour.
menu_has_text() {
  local id x y w h
  id=$(menu_window) || return 1
  read -r x y w h < <(geometry "$id")
  (($("${probe[@]}" ink "$(shot menu)" "$x" "$y" "$w" "$h") > 200))
}
# Opens the mascot's menu with a right-click on it. A right-click that the
# mascot's next frame slipped out from under goes to the desktop below, so it
# is made again, up to three times, on a point picked anew.
mascot_menu() { # SHOT
  local try px py
  for try in 1 2 3; do
    read -r px py < <(mascot_pixel "$1-$try") || continue
    at "$px" "$py" && xdotool click 3
    wait_for 3 menu_has_text && return 0
    xdotool key Escape
  done
  return 1
}

# The panel's top-level window (its window manager's frame) is stacked above
# the mascot's: the X server lists the root's children from the top down.
below_panel() {
  local frame parent root order
  frame=$(printf '0x%x' "$(xdotool search --classname tint2 | head -1)") || return 1
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -tree -id "$frame" | awk '/Parent window id:/ {print $4}') &&
    [ -n "$parent" ] && (("$parent" != "$root")); do frame=$parent; done
  order=$(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}')
  local panel_at form1_at
  panel_at=$(grep -n -x "$(printf '0x%x' "$frame")" <<<"$order" | cut -d: -f1)
  form1_at=$(grep -n -x "$(printf '0x%x' "$(window Form1)")" <<<"$order" | cut -d: -f1)
  [ -n "$panel_at" ] && [ -n "$form1_at" ] && ((panel_at < form1_at))
}

echo "e2e-qt: display $DISPLAY, work area $area_left,$area_top ${area_width}x$area_height"
[ -n "$(fc-list :lang=ja family)" ] &&
  pass "a Japanese font is installed ($(fc-match -f '%{family}' :lang=ja))" ||
  fail "no Japanese font (fonts-ipafont-gothic) for the menus"

# --- start: the corner, the colour key, clicks through blue -------------------------
start_pelmo
if wait_for 15 shown Form1; then
  form1=$(window Form1)
  # The first picture, standing, with its own blue margin at the work area's corner.
  read -r left top < <("${probe[@]}" figure "$build/assets/generated/BMP_BASIC1.bmp")
  read -r x y _ _ < <(drawn "$form1")
  [ "$x $y" = "$((area_left + left)) $((area_top + top))" ] &&
    pass "the mascot appears at the work area's top-left corner" ||
    fail "the mascot is drawn from $x,$y, not from $((area_left + left)),$((area_top + top))"
  read -r wx wy w h < <(geometry "$form1")
  read -r count blue _ < <("${probe[@]}" region "$(shot start)" "$wx" "$wy" "$w" "$h" "$backdrop_colour")
  ((blue == 0 && count > 500 && count < w * h - 500)) &&
    pass "the mascot is drawn and its blue shows the desktop behind ($count of $((w * h)) pixels drawn)" ||
    fail "colour key: $count pixels drawn, $blue pure blue in the mascot's ${w}x$h window"
  # Just above and left of the figure: blue of the picture, inside the window.
  bx=$((x - 3)) by=$((y - 3))
  read -r count _ _ < <("${probe[@]}" region "$work/shot.ppm" "$bx" "$by" 2 2 "$backdrop_colour")
  if ((count == 0)); then
    at "$bx" "$by" && xdotool click 1
    wait_for 5 grep -q "^$bx $by 1\$" "$work/clicks.log" &&
      pass "a click on the mascot window's blue reaches the window below" ||
      fail "a click on blue at $bx,$by did not reach the window below"
  else
    fail "the blue beside the mascot is not see-through"
  fi
  below_panel && pass "the mascot is stacked below the panel" ||
    fail "the mascot is stacked above the panel"
else
  fail "no mascot window appeared"
fi

# --- drag: the mascot follows with the strawberry cursor, to the chimes ----------
read -r px py < <(mascot_pixel before-drag)
read -r x0 y0 _ _ < <(drawn "$(window Form1)")
parec -d e2e.monitor --latency-msec=20 --format=s16le --rate=44100 --channels=2 \
  >"$work/drag.raw" 2>/dev/null &
parec_pid=$!
pids+=($parec_pid)
wait_for 5 sh -c 'pactl list short source-outputs | grep -q .'
# The monitor starts delivering some time after the recorder connects: press only
# once samples arrive, or the head of the chimes is never recorded.
wait_for 5 test -s "$work/drag.raw"
at "$px" "$py" && xdotool mousedown 1
wait_for 3 strawberry && pass "the strawberry cursor shows while the mascot is held" ||
  fail "no strawberry cursor during the drag ($("${probe[@]}" cursor))"
for step in 1 2 3 4; do at $((px + step * 150)) $((py + step * 90)); done
wait_for 10 moved_from "$(window Form1)" "$x0" "$y0" &&
  pass "the held mascot moves toward the pointer" || fail "the held mascot did not move"
xdotool mouseup 1
shot dragged >/dev/null
wait_for 3 sh -c "! $(printf '%q ' "${probe[@]}") cursor | awk '\$3 == 0 && \$4 == 0 && \$5 > 50 {f=1} END {exit !f}'" &&
  pass "a release far from the mascot ends the drag (the cursor is back)" ||
  fail "the drag cursor stayed after the release far away"
# The program grabs the pointer itself while the mascot is held; a grab kept
# past the release would take every press on the desktop.
wait_for 3 "${probe[@]}" free && pass "the pointer is free again once the mascot is let go" ||
  fail "the program still holds the pointer after the release"
read -r x1 y1 _ _ < <(drawn "$(window Form1)")
at $((area_left + 60)) $((area_top + area_height - 60))
sleep 1 # watching that nothing happens: the mascot must stay where it was let go
moved_from "$(window Form1)" "$x1" "$y1" && fail "the mascot kept following after the release" ||
  pass "the mascot stays put once let go"
kill "$parec_pid" 2>/dev/null
heard=$("${probe[@]}" audible "$work/drag.raw")
cp "$work/drag.raw" "$artifacts/drag-44100-s16le-stereo.raw"
awk -v s="$heard" 'BEGIN {exit !(s >= 0.5)}' &&
  pass "the chimes play whole on the sound card (${heard} s audible)" ||
  fail "the chimes were ${heard} s long on the sound card, not about 0.56 s"

# --- the mascot's menu, serving food, the meal --------------------------------------
mascot_menu before-menu && pass "a right-click opens the menu with its captions (see menu.png)" ||
  fail "no menu with captions appeared at the pointer"
xdotool key Down Down Down Right Return # ご飯 > 飴
food_name='お食事の時間ですよ～'
if wait_for 5 shown "$food_name"; then
  food=$(window "$food_name")
  read -r fx fy fw fh < <(geometry "$food")
  # Only the part over the backdrop: the food may lie partly under the panel.
  read -r count _ grab < <("${probe[@]}" region "$(shot food)" "$fx" "$fy" "$fw" \
    $((fy + fh > area_top + area_height ? area_top + area_height - fy : fh)) "$backdrop_colour")
  ((count > 100)) && pass "serving candy shows the food" || fail "the food window shows nothing"
  read -r mx my _ _ < <(drawn "$(window Form1)")
  read -r fx fy _ _ < <(drawn "$food")
  # Carry the food to 240 pixels right of the mascot, within its reach, and keep
  # holding it there: the mascot goes for the food where it is carried, not
  # where it was served.
  read -r gx gy <<<"$grab"
  tx=$((mx + 240)) ty=$my
  at "$gx" "$gy" && xdotool mousedown 1
  for step in 1 2 3 4 5; do
    at $((gx + (tx - fx) * step / 5)) $((gy + (ty - fy) * step / 5))
  done
  food_at() { # X Y: the food is drawn there, give or take a pixel or two
    read -r x y _ _ < <(drawn "$food")
    (($(abs $((x - $1))) + $(abs $((y - $2))) <= 2))
  }
  wait_for 3 food_at "$tx" "$ty" && pass "the food window follows the pointer while dragged" ||
    fail "the dragged food is drawn at $(drawn "$food"), not at $tx,$ty"
  mascot_at_food() { # the two figures overlap
    read -r x y w h < <(drawn "$(window Form1)")
    read -r a b c d < <(drawn "$food")
    ((x < a + c && a < x + w && y < b + d && b < y + h))
  }
  # Each tick of the walk moves the mascot, and each move must reach the server
  # as it is made, not in bursts when the connection's buffer fills.
  mascot=$(window Form1)
  places=$(for _ in $(seq 10); do
    drawn "$mascot"
    sleep 0.1
  done | sort -u | wc -l)
  ((places >= 5)) && pass "the walk reaches the screen tick by tick ($places places in 1 s)" ||
    fail "the walking mascot was seen in only $places places in 1 s"
  wait_for 20 mascot_at_food && pass "the mascot walks to the food the user holds" ||
    fail "the mascot did not reach the held food"
  # The meal lasts about a second. Carried on meanwhile, the food is eaten where
  # it is on each tick: the mascot, asleep after the candy, lies beside the last
  # place the food was carried to (5 px left of and 5 px below its corner).
  shot eating >/dev/null
  lx=$tx ly=$ty
  for step in 1 2 3 4 5 6; do
    shown "$food_name" || break
    at $((tx + 15 * step + gx - fx)) $((ty + 10 * step + gy - fy))
    wait_for 1 food_at $((tx + 15 * step)) $((ty + 10 * step)) && lx=$((tx + 15 * step)) ly=$((ty + 10 * step))
    sleep 0.15
  done
  wait_for 5 hidden "$food_name" && pass "the mascot eats the food up while it is held" ||
    fail "the food is still there"
  read -r al at_ < <("${probe[@]}" figure "$build/assets/generated/BMP_AME.bmp")
  asleep_beside() {
    local frame sl st x y
    read -r x y _ _ < <(drawn "$(window Form1)")
    for frame in SLEEP1 SLEEP2; do
      read -r sl st < <("${probe[@]}" figure "$build/assets/generated/BMP_$frame.bmp")
      ((x == lx - al - 5 + sl && y == ly - at_ + 5 + st)) && return 0
    done
    return 1
  }
  wait_for 2 asleep_beside && pass "the mascot ate beside the food where it was carried during the meal" ||
    fail "the mascot lies at $(drawn "$(window Form1)"), not beside the food's last place $lx,$ly"
  xdotool mouseup 1
  # Whatever ended the hold, no window of the program's is left spanning the
  # desktop: the next food is its own size, and a click beside it reaches the
  # window below.
  if mascot_menu before-second-food; then
    xdotool key Down Down Down Right Return
    wait_for 5 shown "$food_name" && food=$(window "$food_name")
    read -r _ _ w h < <(drawn "$food")
    ((w < 400 && h < 400)) && pass "the next food takes no more than its own size (${w}x$h)" ||
      fail "the next food's window takes ${w}x$h"
    read -r fx fy fw fh < <(drawn "$food")
    read -r mx my mw mh < <(drawn "$(window Form1)")
    ex=$((area_left + area_width - 30)) ey=$((area_top + area_height / 2))
    if ((ex >= fx && ex < fx + fw + 10 || ex >= mx && ex < mx + mw + 10)); then ex=$((area_left + 30)); fi
    at "$ex" "$ey" && xdotool click 1
    wait_for 5 grep -q "^$ex $ey 1\$" "$work/clicks.log" &&
      pass "a click on the empty desktop beside the next food reaches the window below" ||
      fail "a click on the empty desktop at $ex,$ey did not reach the window below"
    food_at "$fx" "$fy" && pass "that click leaves the food where it lies" ||
      fail "the click moved the food from $fx,$fy to $(drawn "$food")"
  else
    fail "no menu opened on the mascot to serve again"
  fi
else
  fail "no food appeared after choosing candy"
fi

# --- put away, bring back, the home page, exit from the tray -------------------------
if mascot_menu before-put-away; then
  xdotool key Down Down Return # Pelmoを仕舞う．
  wait_for 5 hidden Form1 && pass "the menu puts the mascot away" || fail "the mascot is still shown"
else
  fail "no menu opened on the mascot to put it away"
fi
if icon=$(tray_icon); then
  pass "the tray icon is in the tray"
  read -r ix iy iw ih < <(geometry "$icon")
  at $((ix + iw / 2)) $((iy + ih / 2))
  xdotool click --repeat 2 --delay 80 1
  wait_for 5 shown Form1 && pass "a double-click on the tray icon brings the mascot back" ||
    fail "the mascot did not come back"
  below_panel && pass "the mascot shown again stays below the panel" ||
    fail "the mascot shown again is stacked above the panel"
  tray_menu() {
    at $((ix + iw / 2)) $((iy + ih / 2)) && xdotool click 3
    wait_for 5 menu_window
  }
  tray_menu
  xdotool key Down Down Down Return # Pelmoぺーじ
  wait_for 10 grep -q '^https\?://[^/]*/pelmo/' "$work/browser.log" &&
    pass "the tray menu opens the home page ($(cat "$work/browser.log"))" ||
    fail "no home page was opened"
  tray_menu
  xdotool key Down Down Return # 終了
  if wait_for 10 pelmo_ended; then
    pass "Exit in the tray menu ends the program"
    wait "$pelmo_pid"
    status=$?
    ((status == 0)) && pass "the program returns 0" || fail "the program returned $status"
  else
    fail "the program did not end on Exit"
  fi
  wait_for 3 no_program_window &&
    pass "the tray icon is gone" || fail "the tray icon is left behind"
else
  fail "no tray icon"
  kill "$pelmo_pid"
fi

# --- the departure ------------------------------------------------------------------
start_pelmo
if wait_for 15 shown Form1; then
  read -r px py < <(mascot_pixel before-departure)
  at "$px" "$py" && xdotool click --repeat 2 --delay 80 1
  wait_for 40 pelmo_ended && pass "a double-click sends the mascot off and the program ends" ||
    fail "the program still runs after the double-click"
  wait_for 3 no_program_window &&
    pass "the tray icon is gone after the departure" || fail "the tray icon is left behind"
else
  fail "no mascot window appeared"
fi
kill "$pelmo_pid" 2>/dev/null

# --- no tray host: the stand-in window ------------------------------------------------
stop_tint2
start_pelmo
if wait_for 15 shown Form1 && wait_for 5 status_window; then
  pass "without a tray host a status window stands in for the tray icon"
  read -r sx sy sw sh < <(geometry "$(status_window)")
  # Only a mascot that was put away shows whether the double-click brings it back.
  if mascot_menu before-put-away-2 && xdotool key Down Down Return && wait_for 5 hidden Form1; then
    at $((sx + sw / 2)) $((sy + sh / 2)) && xdotool click --repeat 2 --delay 80 1
    wait_for 5 shown Form1 && pass "a double-click on the status window brings the mascot back" ||
      fail "the status window did not bring the mascot back"
  else
    fail "the mascot could not be put away beside the status window"
  fi
  at $((sx + sw / 2)) $((sy + sh / 2)) && xdotool click 3
  wait_for 5 menu_window
  xdotool key Down Down Return # 終了
  wait_for 10 pelmo_ended && pass "Exit from the status window's menu ends the program" ||
    fail "the program did not end from the status window's menu"
else
  fail "no status window without a tray host"
fi

report_checks
