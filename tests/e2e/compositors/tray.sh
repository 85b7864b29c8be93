# Sourced by the compositor suites whose bar hosts StatusNotifierItems (sway.sh,
# gnome.sh), after lib.sh: the tray icon's round, played with the pointer.
#
# The suite defines tray_menu, which opens the tray menu with the pointer and
# sets menu_box to its "X Y W H", and sets icon_x, icon_y (the icon on the bar)
# and browser_log (where the session's $BROWSER writes what it is asked to open).

# Clicks the tray menu's item INDEX: 開く, 終了 and Pelmoぺーじ, of one height.
choose_tray_item() { # INDEX
  local mx my mw mh
  read -r mx my mw mh <<<"$menu_box"
  pointer move:$((mx + mw / 2)),$((my + mh * (2 * $1 + 1) / 6)) click:1 >/dev/null
}

# From the mascot's own menu, its second item.
put_away() {
  local wx wy ww wh mx my
  read -r wx wy ww wh < <(geometry Form1) || return 1
  pointer move:$((wx + ww / 2)),$((wy + wh * 3 / 5)) click:3 >/dev/null
  wait_for 5 menu_open || return 1
  sleep 0.5
  read -r mx my _ <<<"$menu"
  pointer move:$((mx + 50)),$((my + 32)) click:1 >/dev/null
  wait_for 5 hidden
}
hidden() { ! shown Form1; }

# tray_round CLICKS: CLICKS left clicks on the icon bring back the mascot that
# was put away; so does 開く in the tray menu; Pelmoぺーじ opens the home page
# and 終了 ends the program. The program runs, its mascot shown.
tray_round() { # CLICKS
  if put_away; then
    if (($1 == 2)); then
      pointer move:"$icon_x,$icon_y" double >/dev/null
    else
      pointer move:"$icon_x,$icon_y" click:1 >/dev/null
    fi
    wait_for 5 shown Form1 && pass "a click on the tray icon brings the mascot back" ||
      fail "a click on the tray icon did not bring the mascot back"
  else
    fail "the mascot's menu did not put it away"
  fi
  if put_away && tray_menu; then
    shot tray-menu >/dev/null
    choose_tray_item 0
    wait_for 5 shown Form1 && pass "開く in the tray menu brings the mascot back" ||
      fail "開く in the tray menu did not bring the mascot back"
  else
    fail "no tray menu opened to bring the mascot back"
  fi
  rm -f "$browser_log" # made anew by the session's user
  if tray_menu; then
    choose_tray_item 2
    wait_for 10 grep -q '^https\?://[^/]*/pelmo/' "$browser_log" &&
      pass "Pelmoぺーじ in the tray menu opens the home page" ||
      fail "Pelmoぺーじ in the tray menu opened no home page"
  else
    fail "no tray menu opened for the home page"
  fi
  if tray_menu; then
    choose_tray_item 1
    wait_for 10 pelmo_gone && pass "終了 in the tray menu ends the program" ||
      fail "終了 in the tray menu did not end the program"
  else
    fail "no tray menu opened to end the program"
  fi
}
