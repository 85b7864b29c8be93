# Sourced by run.sh and faults.sh: what a user does with the mascot, checked
# from outside. The program's test hook PELMO_SEED=70219 keeps the mascot
# standing for its first 38 s (no walk, sleep or weather); SCENARIO_SEED=142
# has it sleep from its first tick. Each scenario is recorded (PELMO_RECORD)
# and replayed in pelmo-sim, which must go through the same states.

PELMO_PID=

# new_work DIR: work becomes DIR, emptied, whose home sends what the program
# plays to the file sound.raw instead of a sound card.
new_work() {
  work=$1
  rm -rf "$work"
  mkdir -p "$work/home"
  cat >"$work/home/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$work/sound.raw"
  format "raw"
}
ASOUND
}

start_pelmo() {
  rm -f "$work/sound.raw"
  HOME=$work/home PELMO_SEED=${SCENARIO_SEED:-70219} PELMO_RECORD="Z:$work/session.scenario" \
    timeout 180 wine "$build/pelmo.exe" >>"$work/pelmo.log" 2>&1 &
  PELMO_PID=$!
  park_tray && wait_for 30 form1_shown
}

stop_pelmo() {
  [ -n "$PELMO_PID" ] || return 0
  kill "$PELMO_PID" 2>/dev/null && wait "$PELMO_PID" 2>/dev/null
  PELMO_PID=
  wait_for 10 tray_gone
}

tray_gone() { [ -z "$(tray_window)" ]; }
sound_written() { [ -s "$work/sound.raw" ] && [ "$(tr -d '\0' <"$work/sound.raw" | head -c 64 | wc -c)" -gt 0 ]; }
pelmo_ended() { ! kill -0 "$PELMO_PID" 2>/dev/null; }

# The Linux simulator replays what the Windows program recorded.
sim=${PELMO_SIM:-$(dirname "${BASH_SOURCE[0]}")/../../../build/tools/pelmo-sim}

# run_scenario NAME: the program started afresh, the scenario NAME played on
# it to its first failed check, and its recording replayed.
run_scenario() {
  local before=$failures
  echo "-- $1"
  if ! start_pelmo; then
    fail "$1: the program shows its mascot"
  elif ! "$1"; then
    ((failures > before)) || fail "$1: the scenario could not go on"
    list_windows >"$work/$1-failed.windows"
  fi
  stop_pelmo
  cp "$work/session.scenario" "$work/$1.scenario" 2>/dev/null
  check "$1: the session replays in pelmo-sim to the same states" \
    python3 "$(dirname "${BASH_SOURCE[0]}")/../lib/replay.py" "$sim" "$work/$1.scenario" 0
}

near_corner() { [ "$X" -ge 0 ] && [ "$X" -le 30 ] && [ "$Y" -ge 0 ] && [ "$Y" -le 30 ]; }
sprite_sized() { [ "$WIDTH" -eq 150 ] && [ "$HEIGHT" -eq 100 ]; }
no_blue_on_screen() { [ "$(blue_pixels "$1")" -eq 0 ]; }
moved_toward() { [ "$X" -ge $(($1 + 100)) ] && [ "$Y" -ge $(($2 + 100)) ]; }
clicks_unchanged() { [ "$(backdrop_clicks)" -eq "$1" ]; }
clicked_more_than() { [ "$(backdrop_clicks)" -gt "$1" ]; }
at_place() { [ "$X" -eq "$1" ] && [ "$Y" -eq "$2" ]; }

pointer_and_sound() {
  geometry_of "$(visible_window Form1)"
  check "the mascot starts at the work area's top-left corner ($X,$Y)" near_corner || return 1
  check "its window is the sprite's size, not the work area's (${WIDTH}x$HEIGHT)" sprite_sized ||
    return 1
  shot start
  check "no pixel of key blue is drawn" no_blue_on_screen "$work/start.png" || return 1

  geometry_of "$(visible_window Form1)"
  xdotool mousemove $((X + 1)) $((Y + 1)) click 1
  check "a click on the sprite's blue reaches the backdrop" \
    wait_for 2 backdrop_clicked_at $((X + 1)) $((Y + 1)) || return 1

  mascot_body_point || { echo "  no mascot body on screen"; return 1; }
  local clicks start_x start_y
  clicks=$(backdrop_clicks)
  geometry_of "$(visible_window Form1)"
  start_x=$X start_y=$Y
  xdotool mousemove "$BODY_X" "$BODY_Y" mousedown 1
  check "a press on the sprite reaches the program, not the backdrop" \
    wait_for 1 clicks_unchanged "$clicks" || { xdotool mouseup 1; return 1; }
  check "picking the mascot up plays a sound (ALSA file)" wait_for 3 sound_written ||
    { xdotool mouseup 1; return 1; }
  xdotool mousemove $((BODY_X + 400)) $((BODY_Y + 300))
  sleep 2.5
  geometry_of "$(visible_window Form1)"
  xdotool mouseup 1
  shot dragged
  check "the held mascot follows the pointer (from $start_x,$start_y to $X,$Y)" \
    moved_toward "$start_x" "$start_y" || return 1

  # A menu opened by a right press on the held mascot takes the pointer, and
  # the left release, away from the mascot, reaches no window of the program.
  mascot_body_point || { echo "  no mascot body on screen"; return 1; }
  xdotool mousemove "$BODY_X" "$BODY_Y" mousedown 1 sleep 0.3 click 3
  check "a right press on the held mascot opens its menu" wait_for 3 menu_open ||
    { xdotool mouseup 1; return 1; }
  xdotool key Escape
  wait_for 3 menu_closed || { xdotool mouseup 1; return 1; }
  geometry_of "$(visible_window Form1)"
  start_x=$X start_y=$Y
  xdotool mousemove $((BODY_X + 300)) $((BODY_Y + 200)) sleep 0.2 mouseup 1
  xdotool mousemove $((BODY_X + 400)) $((BODY_Y + 300))
  sleep 1.5
  geometry_of "$(visible_window Form1)"
  check "the menu ended the hold: the mascot stays at $start_x,$start_y (at $X,$Y)" \
    at_place "$start_x" "$start_y"
}

menu_item_point() {  # menu_item_point INDEX COUNT: the middle of that item
  geometry_of "$(menu_window)"
  ITEM_X=$((X + WIDTH / 2))
  ITEM_Y=$((Y + HEIGHT * (2 * $1 - 1) / (2 * $2)))
}

# A menu of Japanese captions is far narrower when the glyphs are missing
# (about 90 pixels for the mascot's menu) than with the linked CJK font.
captions_have_glyphs() { geometry_of "$(menu_window)"; [ "$WIDTH" -ge 120 ]; }

menus_and_tray() {
  mascot_body_point || { echo "  no mascot body on screen"; return 1; }
  xdotool mousemove "$BODY_X" "$BODY_Y" click 3
  check "a right click on the mascot opens its menu" wait_for 3 menu_open || return 1
  sleep 0.3
  shot menu-main
  check "the Japanese captions are drawn with real glyphs" captions_have_glyphs || return 1
  menu_item_point 2 3
  xdotool mousemove "$ITEM_X" "$ITEM_Y" click 3
  # Without a window manager Wine waits about 2 s for one before a window is withdrawn.
  check "'Pelmoを仕舞う．' chosen with the right button puts the mascot away" \
    wait_for 6 form1_hidden || return 1

  tray_icon_point
  xdotool mousemove "$TRAY_X" "$TRAY_Y" click 1
  sleep 1
  check "a single click on the tray icon does nothing" form1_hidden || return 1
  xdotool click --repeat 2 --delay 100 1
  check "a double-click on the tray icon shows the mascot" wait_for 5 form1_shown || return 1

  xdotool mousemove "$TRAY_X" "$TRAY_Y" click 3
  check "a right-button release on the tray icon opens the tray menu" wait_for 3 menu_open ||
    return 1
  sleep 0.3
  shot menu-tray
  menu_item_point 2 3
  xdotool mousemove "$ITEM_X" "$ITEM_Y" click 1
  check "'終了' ends the program" wait_for 10 pelmo_ended || return 1
  local status=0
  wait "$PELMO_PID" || status=$?
  PELMO_PID=
  check "with exit status 0 (got $status)" [ "$status" -eq 0 ] || return 1
  check "and removes the tray icon" wait_for 5 tray_gone
}

angel_shown() { geometry_of "$(visible_window Form1)" && [ "$WIDTH" -eq 100 ] && [ "$HEIGHT" -eq 150 ]; }

double_click_departs() {
  mascot_body_point || { echo "  no mascot body on screen"; return 1; }
  xdotool mousemove "$BODY_X" "$BODY_Y" click --repeat 2 --delay 100 1
  check "a double-click on the mascot starts the departure: the angel shows" \
    wait_for 5 angel_shown || return 1
  shot angel
  check "the angel floats off and the program ends by itself" wait_for 60 pelmo_ended ||
    return 1
  local status=0
  wait "$PELMO_PID" || status=$?
  PELMO_PID=
  check "with exit status 0 (got $status)" [ "$status" -eq 0 ] || return 1
  check "and removes the tray icon" wait_for 5 tray_gone
}

# At 200 % (LogPixels 192, set by run.sh): the standing mascot twice its size in
# the corner, each of its pixels a 2x2 block, no blue, and clicks through its blue.
twice_the_sprite() { [ "$WIDTH" -eq 300 ] && [ "$HEIGHT" -eq 200 ]; }
replicated_twice() { # SCREENSHOT: every pixel its picture's own, the blue the backdrop's
  local ppm=$work/scaled.ppm wrong blue
  convert "$1" -depth 8 "$ppm"
  read -r wrong blue < <(python3 "$here/../lib/xprobe.py" replica "$ppm" \
    "$build/assets/generated/BMP_BASIC1.bmp" "$X" "$Y" 2 "${BACKDROP#\#}")
  echo "  ($wrong pixels differ from the picture at 2x, $blue are blue)"
  [ "$wrong" -eq 0 ] && [ "$blue" -eq 0 ]
}

scaled_mascot() {
  geometry_of "$(visible_window Form1)"
  check "the mascot starts at the work area's top-left corner ($X,$Y)" near_corner || return 1
  check "its window is twice the sprite's size (${WIDTH}x$HEIGHT)" twice_the_sprite || return 1
  sleep 0.3
  shot scaled
  check "the picture is shown 2x by pixel replication" replicated_twice "$work/scaled.png" ||
    return 1
  check "no pixel of key blue is drawn" no_blue_on_screen "$work/scaled.png" || return 1
  xdotool mousemove $((X + 1)) $((Y + 1)) click 1
  check "a click on the sprite's blue reaches the backdrop" \
    wait_for 2 backdrop_clicked_at $((X + 1)) $((Y + 1))
}

# --- the food, carried ---------------------------------------------------------

readonly FOOD_CAPTION='お食事の時間ですよ～'
food_window() { visible_window "$FOOD_CAPTION"; }
food_shown() { [ -n "$(food_window)" ]; }
# Gone, or (hidden while held) still there with an empty input and drawing shape.
food_hidden() {
  local food
  food=$(food_window)
  [ -z "$food" ] || xwininfo -id "$food" -shape | grep -q 'Window shape extents: *0x0'
}

# A menu window of pelmo.exe other than the one given: the submenu it opened.
submenu_window() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^pelmo.exe$' 2>/dev/null); do
    [ "$w" != "$1" ] && [ -z "$(xdotool getwindowname "$w")" ] && { echo "$w"; return 0; }
  done
  return 1
}

# The mascot's menu, ご飯, 飴: the candy is served somewhere on the work area.
serve_candy() {
  mascot_body_point || { echo "  no mascot body on screen"; return 1; }
  xdotool mousemove "$BODY_X" "$BODY_Y" click 3
  wait_for 3 menu_open || { echo "  no menu opened"; return 1; }
  local main
  main=$(menu_window)
  sleep 0.3
  menu_item_point 3 3
  xdotool mousemove "$ITEM_X" "$ITEM_Y" click 1
  wait_for 3 submenu_window "$main" >/dev/null || { echo "  no food menu opened"; return 1; }
  sleep 0.3
  geometry_of "$(submenu_window "$main")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 8)) click 1
  wait_for 5 food_shown || { echo "  no food shown"; return 1; }
  sleep 0.3
}

# A screen point on the food's picture (whatever is not the backdrop inside its
# window, clipped to the screen), as far as can be from the mascot, which may be
# walking over to it, and off the notification area; fails when none shows.
food_grip_point() {
  local food shot avoid
  food=$(food_window)
  [ -n "$food" ] || return 1
  geometry_of "$(visible_window Form1)"
  avoid="$X $Y $WIDTH $HEIGHT"
  geometry_of "$(tray_window)" && avoid="$avoid $X $Y $WIDTH $HEIGHT"
  geometry_of "$food"
  shot=$(mktemp --suffix=.png)
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
  read -r GRIP_X GRIP_Y < <(convert "$shot" txt:- |
    grep -v "^#" | grep -viF "$BACKDROP" | cut -d: -f1 |
    awk -F, -v x="$X" -v y="$Y" -v avoid="$avoid" '
      BEGIN { n = split(avoid, a, " "); cx = a[1] + a[3] / 2; cy = a[2] + a[4] / 2; best = -1 }
      { px = x + $1; py = y + $2
        for (i = 1; i < n; i += 4)
          if (px >= a[i] && px < a[i] + a[i + 2] && py >= a[i + 1] && py < a[i + 1] + a[i + 3]) next
        d = (px - cx) ^ 2 + (py - cy) ^ 2
        if (d > best) { best = d; bx = px; by = py } }
      END { if (best >= 0) print bx, by }')
  rm -f "$shot"
  [ -n "$GRIP_X" ]
}

# Sets FOOD_X FOOD_Y (the food window's corner) and MASCOT_X MASCOT_Y (Form1's).
read_places() {
  geometry_of "$(food_window)" || return 1
  FOOD_X=$X FOOD_Y=$Y
  geometry_of "$(visible_window Form1)" || return 1
  MASCOT_X=$X MASCOT_Y=$Y
}
food_at() { geometry_of "$(food_window)" && [ "$X" -eq "$1" ] && [ "$Y" -eq "$2" ]; }
# The mascot eats 5 pixels left of and 5 below the food's corner.
mascot_beside() {
  read_places && [ "$MASCOT_X" -eq $(($1 - 5)) ] && [ "$MASCOT_Y" -eq $(($2 + 5)) ]
}
far_apart() { # far_apart X1 Y1 X2 Y2: 100 pixels or more apart on an axis
  [ $(($1 > $3 ? $1 - $3 : $3 - $1)) -ge 100 ] || [ $(($2 > $4 ? $2 - $4 : $4 - $2)) -ge 100 ]
}
outside() { # outside X Y LEFT TOP WIDTH HEIGHT: the point is not in that rectangle
  [ "$1" -lt "$3" ] || [ "$1" -ge $(($3 + $5)) ] || [ "$2" -lt "$4" ] || [ "$2" -ge $(($4 + $6)) ]
}

# The pointer from where it is to X Y in ten steps, each heard by the move loop.
glide_to() {
  local from_x from_y i
  eval "$(xdotool getmouselocation --shell)"
  from_x=$X from_y=$Y
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((from_x + ($1 - from_x) * i / 10)) $((from_y + ($2 - from_y) * i / 10))
    sleep 0.05
  done
}

# The food is carried with the button held, and each tick sees it where it is
# now: the mascot walks to it and eats it there, and follows it while it eats.
# The food is eaten while still held; afterwards a new food is served and
# carried as usual, and nothing of the first catches a click.
food_carried_to_mascot() {
  serve_candy || return 1
  read_places
  local served_x=$FOOD_X served_y=$FOOD_Y to_x=300 to_y=250
  far_apart "$served_x" "$served_y" "$to_x" "$to_y" || to_y=450
  food_grip_point || { echo "  no food picture on screen"; return 1; }
  local grip_dx=$((GRIP_X - FOOD_X)) grip_dy=$((GRIP_Y - FOOD_Y))
  xdotool mousemove "$GRIP_X" "$GRIP_Y" mousedown 1
  sleep 0.3
  glide_to $((to_x + grip_dx)) $((to_y + grip_dy))
  check "the held food goes with the pointer (served at $served_x,$served_y)" \
    wait_for 2 food_at "$to_x" "$to_y" || { xdotool mouseup 1; return 1; }
  check "the mascot walks to the held food and eats beside it" \
    wait_for 30 mascot_beside "$to_x" "$to_y" || { xdotool mouseup 1; return 1; }
  shot eating-held
  xdotool mousemove_relative 40 30
  check "the food moved during the meal: the mascot eats beside it at the next tick" \
    wait_for 1 mascot_beside $((to_x + 40)) $((to_y + 30)) || { xdotool mouseup 1; return 1; }
  local eaten_x=$((to_x + 40)) eaten_y=$((to_y + 30))
  check "the food is eaten while still held" wait_for 3 food_hidden ||
    { xdotool mouseup 1; return 1; }
  # Released over the empty desktop, where no window of the program hears it.
  glide_to 1000 150
  xdotool mouseup 1
  sleep 0.5
  # Inside the eaten food's window, below the mascot.
  local click_x=$((eaten_x + 60)) click_y=$((eaten_y + 140))
  xdotool mousemove "$click_x" "$click_y" click 1
  check "a click where the food was eaten reaches the backdrop" \
    wait_for 2 backdrop_clicked_at "$click_x" "$click_y" || return 1

  serve_candy || return 1
  read_places
  local second_x=$FOOD_X second_y=$FOOD_Y
  food_grip_point || { echo "  no food picture on screen"; return 1; }
  xdotool mousemove "$GRIP_X" "$GRIP_Y" mousedown 1
  sleep 0.3
  glide_to $((GRIP_X - 60)) $((GRIP_Y - 40))
  xdotool mouseup 1
  check "the next food is carried as usual (from $second_x,$second_y)" \
    wait_for 2 food_at $((second_x - 60)) $((second_y - 40)) || return 1
  read_places
  outside "$click_x" "$click_y" "$MASCOT_X" "$MASCOT_Y" 150 100 &&
    outside "$click_x" "$click_y" "$FOOD_X" "$FOOD_Y" 127 169 || {
    echo "  no empty desktop left where the first food was eaten"
    return 1
  }
  local clicks
  clicks=$(backdrop_clicks)
  xdotool mousemove "$click_x" "$click_y" click 1
  check "with the next food served, that click still reaches the backdrop" \
    wait_for 2 clicked_more_than "$clicks"
}

# At 200 %: the carried food stays exactly under the grab, an odd number of
# device pixels off the engine's grid, however many ticks pass; on release it
# settles on the engine's place, the pixel up and left of the loop's. The
# mascot sleeps from its first tick (run.sh gives the seed), so no meal ends the
# hold, and the food is carried to the far corner.
settled_from() {
  geometry_of "$(food_window)" && [ "$X" -eq $(($1 - $1 % 2)) ] && [ "$Y" -eq $(($2 - $2 % 2)) ]
}

scaled_food_carry() {
  serve_candy || return 1
  food_grip_point || { echo "  no food picture on screen"; return 1; }
  read_places
  local to_x=1801 to_y=1001
  xdotool mousemove "$GRIP_X" "$GRIP_Y" mousedown 1
  sleep 0.3
  glide_to $((GRIP_X + to_x - FOOD_X)) $((GRIP_Y + to_y - FOOD_Y))
  sleep 1
  check "the held food stays exactly under the grab, ticks after ($to_x,$to_y)" \
    food_at "$to_x" "$to_y" || { xdotool mouseup 1; return 1; }
  xdotool mouseup 1
  check "released, it settles on the engine's place" wait_for 2 settled_from "$to_x" "$to_y"
}
