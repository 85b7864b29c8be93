#!/usr/bin/env bash
# A long random user of the Linux program: on a bare X desktop (openbox, tint2
# as the tray host) and then on a composited one (the same with picom), a
# generator seeded with SEED picks what the user does next: presses, drags and
# releases anywhere (edges included), double-clicks, every item of the mascot's
# menu and of the tray menu, foods served, dragged and held during the meal, the
# mascot put away and brought back, screen size changes and panel restarts. A
# departure or an exit ends the program, which must return 0; it is started
# again and the play goes on. After every action:
#   - the program lives and shows no error box (the food refusal is answered);
#   - no window of its covers or takes presses on more than its sprite, and
#     none that reaches down to the panel is stacked over it;
#   - a click on the desktop, where nothing of the program shows, reaches the
#     window below;
#   - after 開く, some of the mascot is drawn inside the work area;
# over each long run of the program its memory must not grow steadily; and each
# run, recorded with PELMO_RECORD, replays in pelmo-sim to the same states.
#
#   tests/e2e/qt/monkey.sh BUILD_DIR MINUTES SEED
#
# The actions are logged in BUILD_DIR/monkey/actions.log, the screenshots of
# failures kept beside it. The same SEED makes the same choice at each step
# and starts the program with the same seeds; what the program does between
# the steps still depends on timing.
set -uo pipefail

usage="usage: monkey.sh BUILD_DIR MINUTES SEED"
build=$(cd "${1:?$usage}" && pwd)
minutes=${2:?$usage}
seed=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_suite monkey Xvfb openbox tint2 picom pulseaudio pactl xdotool xwininfo xprop xrandr \
  xdpyinfo import python3
actions_log=$artifacts/actions.log

# --- the desktop -------------------------------------------------------------------
# The server can grow up to its largest mode; it starts at the usual size.
modes=(1280x800 1024x768 1600x1000 800x600)
start_desktop 1600x1000
for mode in 1280x800 1024x768 800x600; do
  xrandr --newmode "$mode" 0 "${mode%x*}" 0 0 0 "${mode#*x}" 0 0 0 &&
    xrandr --addmode screen "$mode"
done >/dev/null 2>&1
screen_mode() { xrandr --output screen --mode "$1" --fb "$1" --dpi 96; }
screen_mode 1280x800
start_window_manager
# The panel holds the tray and the clock only: a random press on its launcher
# would open tint2's own settings over the desktop, on its task list close or
# hide a window.
mkdir -p "$HOME/.config/tint2"
[ -f /etc/xdg/tint2/tint2rc ] &&
  sed 's/^panel_items = .*/panel_items = SC/' /etc/xdg/tint2/tint2rc >"$HOME/.config/tint2/tint2rc"
start_tint2 || echo "monkey: tint2 did not take the tray" >&2
start_pulse || echo "monkey: PulseAudio did not start" >&2
printf '#!/bin/sh\necho "$@" >> %s/browser.log\n' "$work" >"$work/browser"
chmod +x "$work/browser"
export BROWSER=$work/browser
# The desktop behind everything, as large as the screen can get: it notes each
# click that passes through the program's windows.
clicks=$work/clicks.log
"${probe[@]}" backdrop "$clicks" "$backdrop_colour" 0 0 1600 1000 &
pids+=($!)
wait_for 10 grep -q ready "$clicks"
picom_pid=
start_picom() {
  picom --backend xrender --no-fading-openclose --shadow-opacity 0 >>"$work/picom.log" 2>&1 &
  picom_pid=$!
  pids+=($picom_pid)
  wait_for 10 "${probe[@]}" compositor
}

# --- the report --------------------------------------------------------------------
# Each kind of check is counted; the first three failures of a kind are told
# with the action that led to them and a screenshot, the rest only counted.
declare -A checked failed
action='start' step=0 phase=
# A command that fails may leave its reason in $work/why, which the report adds.
verdict() { # KIND DESCRIPTION COMMAND...
  local kind=$1 what=$2
  shift 2
  checked[$kind]=$((${checked[$kind]:-0} + 1))
  rm -f "$work/why"
  "$@" && return 0
  [ -s "$work/why" ] && what+=": $(cat "$work/why")"
  failed[$kind]=$((${failed[$kind]:-0} + 1))
  if ((failed[$kind] <= 3)); then
    fail "$what (seed $seed, $phase, action $step: $action; failure-$((failures + 1)).png)"
  else
    failures=$((failures + 1))
  fi
  return 1
}
note() { echo "$(printf '%4d' $SECONDS) s  $phase  #$step  $*" >>"$actions_log"; }

# --- the program -------------------------------------------------------------------
food_name='お食事の時間ですよ～'
# departing: the user did what may end the program; must_end: what must.
launches=0
launch() {
  launches=$((launches + 1))
  recording=$artifacts/session-$launches.scenario
  start_pelmo PELMO_SEED=$((seed + launches)) PELMO_RECORD="$recording"
  born=$SECONDS departing=0 must_end=0 sun_seen=0
  note "launch $launches (pid $pelmo_pid)"
  verdict start "the program shows its mascot after starting" wait_for 15 shown Form1
}
# The end of a run of the program: it must return 0, and only when asked to (a
# departure, 終了, or the sun's departure).
ended() {
  local status
  wait "$pelmo_pid"
  status=$?
  note "the program ended with $status"
  verdict exit "the program returns 0 (it returned $status)" test "$status" = 0
  replayed
  ((departing || sun_seen)) ||
    verdict exit "the program ended without being asked to" false
  sample_memory_verdict
  launch
}
replayed() {
  verdict replay "the run replays in pelmo-sim to the same states" \
    eval 'python3 "$here/../lib/replay.py" "$build/tools/pelmo-sim" "$recording" >"$work/why"'
}
# A message box that is not the refusal of a second food is an error. Either is
# answered, as it is modal: the program takes no press until it is.
refusals=0
no_error_box() {
  local id name errors=
  for id in $(xdotool search --onlyvisible --classname pelmo 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG || continue
    name=$(xdotool getwindowname "$id" 2>/dev/null)
    if [ "$name" = 飼い主の方へ ]; then
      refusals=$((refusals + 1))
    else
      errors+=" \"$name\""
      shot "box-$step" >/dev/null
    fi
    timeout 5 xdotool windowactivate --sync "$id" key Return 2>/dev/null
  done
  [ -z "$errors" ] || {
    echo "a box captioned$errors was up (box-$step.png)" >"$work/why"
    return 1
  }
}

# --- memory ------------------------------------------------------------------------
# Every 5 s, the program's anonymous memory and heap. What a run of the program
# did first grows them once and for all: the rain's giant frames, a new screen
# size, each food's first meal. So a run is judged after its first minute, in
# three equal parts, by the floor of each (a menu or a box brings memory in that
# it gives back once closed): only a floor that rises from part to part, by
# more than 512 KB each time, is a steady growth. The heap is reported: it
# widens with what is freed too late to be given back, as after the giant.
memory=$work/memory
next_sample=0
sample_memory() {
  ((SECONDS >= next_sample)) || return 0
  next_sample=$((SECONDS + 5))
  local anon heap range
  anon=$(awk '/^RssAnon:/ {print $2}' "/proc/$pelmo_pid/status" 2>/dev/null)
  range=$(awk '$6 == "[heap]" {print $1}' "/proc/$pelmo_pid/maps" 2>/dev/null)
  [ -n "$anon" ] && [ -n "$range" ] || return 0
  heap=$(((16#${range#*-} - 16#${range%-*}) / 1024))
  echo "$launches $((SECONDS - born)) $anon $heap $rain_seen $((SECONDS - rain_seen))" >>"$memory"
}
longest_judged=0
sample_memory_verdict() {
  local result kind span f1 f2 f3 h1 h3
  # The rain's giant leaves the heap larger for good once it has passed (freed
  # pages glibc keeps): only what follows the last rain, by 30 s, is judged.
  result=$(awk -v run="$launches" '$1 == run { m++; r[m] = $5; all[m] = $0 }
    END {
      for (i = 1; i <= m; i++) {
        split(all[i], v, " ")
        if (r[i] != r[m] || v[2] < 60 || v[6] < 30) continue
        n++; t[n] = v[2]; a[n] = v[3]; h[n] = v[4]
      }
      if (n < 6 || t[n] - t[1] < 150) exit
      for (p = 1; p <= 3; p++) f[p] = g[p] = 1e12
      for (i = 1; i <= n; i++) {
        p = int((t[i] - t[1]) * 3 / (t[n] - t[1] + 1)) + 1
        if (a[i] < f[p]) f[p] = a[i]
        if (h[i] < g[p]) g[p] = h[i]
      }
      print "judged", t[n] - t[1], f[1], f[2], f[3], g[1], g[3] }' "$memory" 2>/dev/null)
  read -r kind span f1 f2 f3 h1 h3 <<<"$result"
  [ "$kind" = judged ] || return 0
  ((span > longest_judged)) && longest_judged=$span
  echo "monkey: run $launches, $span s judged: floors of anonymous memory $f1, $f2, $f3 KB;" \
    "heap $h1 -> $h3 KB"
  verdict memory "the program's memory does not grow steadily over run $launches" \
    test $((f2 - f1)) -le 512 -o $((f3 - f2)) -le 512
}

# --- what is where -------------------------------------------------------------------
# The pointer at X Y, once the server has seen it move there (a move to where it
# already is would never be seen).
at() {
  [ "$(xdotool getmouselocation | sed 's/ screen.*//')" = "x:$1 y:$2" ] ||
    xdotool mousemove --sync "$1" "$2"
}
screen_size() { xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}'; }
# An X or Y anywhere on the screen, its edges more often than their share. The
# generator is only drawn from in the script's own shell: a subshell's RANDOM is
# seeded anew.
anywhere() { # VARIABLE LENGTH
  local at
  case $((RANDOM % 6)) in
    0) at=0 ;;
    1) at=$(($2 - 1)) ;;
    2) at=$((1 + RANDOM % 3)) ;;
    *) at=$((RANDOM % $2)) ;;
  esac
  printf -v "$1" %d "$at"
}
mascot_point() { # where a press takes hold of the mascot
  local id
  id=$(window Form1) && [ -n "$id" ] && "${probe[@]}" grip "$id" "$(work_bottom)" 2>/dev/null
}
food_point() {
  local id
  id=$(window "$food_name") && [ -n "$id" ] && "${probe[@]}" grip "$id" "$(work_bottom)" 2>/dev/null
}
menu_open() { menu_window >/dev/null; }
tray_point() {
  local id x y w h
  id=$(tray_icon) || id=$(status_window) || return 1
  read -r x y w h < <(geometry "$id")
  echo $((x + w / 2)) $((y + h / 2))
}

# --- the actions -------------------------------------------------------------------
# A press at a point, moved in a few steps to another, held, and let go.
drag_between() { # BUTTON X0 Y0 X1 Y1 [HOLD_S]
  local button=$1 x0=$2 y0=$3 x1=$4 y1=$5 steps=$((1 + RANDOM % 5)) i
  at "$x0" "$y0" && xdotool mousedown "$button"
  for ((i = 1; i <= steps; i++)); do
    at $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    sleep 0.1
  done
  sleep "${6:-0.$((RANDOM % 10))}"
  xdotool mouseup "$button"
}
act_drag_anywhere() {
  read -r sw sh < <(screen_size)
  local x0 y0 x1 y1
  anywhere x0 "$sw" && anywhere y0 "$sh" && anywhere x1 "$sw" && anywhere y1 "$sh"
  action="drag anywhere $x0,$y0 -> $x1,$y1"
  drag_between 1 "$x0" "$y0" "$x1" "$y1"
}
act_drag_mascot() {
  local x y button=$((1 + RANDOM % 2))
  read -r sw sh < <(screen_size)
  read -r x y < <(mascot_point) || return 1
  local x1 y1
  anywhere x1 "$sw" && anywhere y1 "$sh"
  action="drag the mascot with button $button from $x,$y to $x1,$y1"
  # It trails the pointer: some drags are held long enough to reach far edges.
  drag_between "$button" "$x" "$y" "$x1" "$y1" "$((RANDOM % 8)).$((RANDOM % 10))"
  verdict grab "the pointer is free once the mascot is let go" wait_for 3 "${probe[@]}" free
}
act_click_mascot() {
  local x y
  read -r x y < <(mascot_point) || return 1
  action="click the mascot at $x,$y"
  at "$x" "$y" && xdotool click 1
}
act_double_anywhere() {
  read -r sw sh < <(screen_size)
  local x y
  anywhere x "$sw" && anywhere y "$sh"
  action="double-click anywhere at $x,$y"
  # One that lands on the mascot sends it away.
  at "$x" "$y"
  [ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$(window Form1)" ] &&
    departing=1 action+=" (on the mascot: departure)"
  xdotool click --repeat 2 --delay 80 1
}
act_double_mascot() {
  local x y
  read -r x y < <(mascot_point) || return 1
  action="double-click the mascot at $x,$y (departure)"
  departing=1 must_end=1
  at "$x" "$y" && xdotool click --repeat 2 --delay 80 1
}
mascot_menu_item() { # KEYS...: opens the mascot's menu and picks an item
  local x y try
  for try in 1 2 3; do
    read -r x y < <(mascot_point) || return 1
    at "$x" "$y" && xdotool click 3
    wait_for 3 menu_open && break
    xdotool key Escape
    ((try == 3)) && return 1
  done
  xdotool key "$@" Return
}
foods=(飴 なると 三色団子 ビール)
act_serve() {
  local food=$((RANDOM % 4)) keys=() i
  for ((i = 0; i < food; i++)); do keys+=(Down); done
  action="serve ${foods[food]} from the mascot's menu"
  mascot_menu_item Down Down Down Right "${keys[@]}"
}
act_put_away() {
  action="put the mascot away (Pelmoを仕舞う．)"
  mascot_menu_item Down Down
}
act_end() {
  action="Pelmoを終了する． from the mascot's menu (departure)"
  mascot_menu_item Down && departing=1 must_end=1
}
tray_menu_item() { # KEYS...
  local x y
  read -r x y < <(tray_point) || return 1
  at "$x" "$y" && xdotool click 3
  wait_for 3 menu_open || {
    xdotool key Escape
    return 1
  }
  xdotool key "$@" Return
}
opened=0 seen_back=0
# Looked for at once: a mascot that was eating or walking to a food the user
# left out of sight goes back to it on the next ticks, as it should.
act_open() {
  action="開く from the tray menu"
  tray_menu_item Down || return 1
  opened=1 seen_back=0
  wait_for 3 mascot_on_screen && seen_back=1
  return 0
}
act_quit() {
  action="終了 from the tray menu"
  tray_menu_item Down Down && departing=1 must_end=1
}
act_page() {
  action="Pelmoぺーじ from the tray menu"
  tray_menu_item Down Down Down
}
act_tray_double() {
  local x y
  read -r x y < <(tray_point) || return 1
  action="double-click the tray icon"
  at "$x" "$y" && xdotool click --repeat 2 --delay 80 1
}
act_drag_food() {
  local x y x1 y1
  read -r sw sh < <(screen_size)
  read -r x y < <(food_point) || return 1
  anywhere x1 "$sw" && anywhere y1 "$sh"
  action="drag the food from $x,$y to $x1,$y1"
  drag_between 1 "$x" "$y" "$x1" "$y1"
}
# X Y W H of a sprite on the screen: its shape's extents, or under a compositor,
# where the window has none, the window, which is as large as the sprite.
figure() { # NAME
  local id
  id=$(window "$1") && [ -n "$id" ] || return 1
  xwininfo -shape -id "$id" | grep -q 'Window shape extents' && drawn "$id" || geometry "$id"
}
# The sun's episode ends in a departure by itself: a long wait keeps an eye on it.
eaten() {
  shown SunForm && sun_seen=1
  hidden "$food_name"
}
# The food, served unless one is out, is carried beside the mascot and held
# there while the mascot comes over and eats it, and let go after the meal. The
# mascot is picked up first: asleep, dizzy or drunk after a meal, it would not
# come.
act_hold_food() {
  local x y mx my i steps=$((1 + RANDOM % 4)) tx ty side=$((RANDOM % 100))
  act_click_mascot || return 1
  shown "$food_name" || { act_serve && wait_for 3 shown "$food_name"; } || return 1
  read -r x y < <(food_point) && read -r mx my _ _ < <(figure Form1) || return 1
  read -r sw sh < <(screen_size)
  tx=$((mx + 200 + side)) ty=$((my + RANDOM % 100))
  ((tx < sw - 80)) || tx=$((mx - 200 - side))
  ((ty < sh - 80)) || ty=$((sh - 80))
  action="hold the food from $x,$y at $tx,$ty through the meal"
  at "$x" "$y" && xdotool mousedown 1
  for ((i = 1; i <= steps; i++)); do
    at $((x + (tx - x) * i / steps)) $((y + (ty - y) * i / steps))
    sleep 0.1
  done
  wait_for 12 eaten || action+=" (not eaten in 12 s)"
  sleep "0.$((RANDOM % 10))"
  xdotool mouseup 1
}
act_screen() {
  local mode=${modes[$((RANDOM % ${#modes[@]}))]}
  action="screen size $mode"
  screen_mode "$mode"
  local w=${mode%x*}
  wait_for 5 sh -c "xprop -root _NET_WORKAREA | grep -q '= 0, 0, $w,'"
}
act_panel() {
  action="restart the panel (tint2)"
  stop_tint2
  sleep "0.$((RANDOM % 10))"
  start_tint2
  verdict tray "the tray icon comes back after the panel restarts" wait_for 10 icon_or_end
}
icon_or_end() { tray_icon || pelmo_ended; }
act_wait() {
  local s=$((1 + RANDOM % 4))
  action="leave it alone for $s s"
  sleep "$s"
}

# Weighted: the common gestures often. What ends the program is only done to a
# run of the program older than a share of the play, so that runs are long
# enough to show their memory's course.
actions=(act_drag_anywhere act_drag_anywhere act_drag_mascot act_drag_mascot act_drag_mascot
  act_click_mascot act_double_anywhere act_serve act_serve act_serve act_drag_food act_drag_food
  act_hold_food act_hold_food act_put_away act_open act_open act_tray_double act_page act_wait
  act_wait act_screen act_panel)
endings=(act_double_mascot act_end act_quit)
run_span=$((minutes * 12 < 40 ? 40 : minutes * 12 > 300 ? 300 : minutes * 12))
# A user who lost the mascot from sight often turns to 開く.
next_action() { # sets choice
  if shown Form1 && ! mascot_on_screen && ((RANDOM % 2 == 0)); then
    choice=act_open
  elif ((SECONDS - born >= run_span && RANDOM % 8 == 0)); then
    choice=${endings[RANDOM % ${#endings[@]}]}
  else
    choice=${actions[RANDOM % ${#actions[@]}]}
  fi
}

# --- the checks after each action ------------------------------------------------------
# The most a window may show or take presses on: its largest picture. The mascot
# swells in the rain up to 1240x863, and shrinks back over the 8 s after the
# rain has gone.
rain_seen=-100
sprite_bound() { # NAME -> W H
  case $1 in
    Form1) ((SECONDS - rain_seen <= 10)) && echo 1240 863 || echo 168 150 ;;
    "$food_name") echo 110 131 ;;
    RainForm) echo 184 662 ;;
    SunForm) echo 300 200 ;;
  esac
}
within_sprite() { # NAME
  local id bw bh iw ih w h
  id=$(window "$1") && [ -n "$id" ] || return 0
  read -r w h < <(sprite_bound "$1")
  read -r bw bh iw ih _ < <("${probe[@]}" reach "$id" 0 0 1 1 2>/dev/null) || return 0
  ((bw <= w && bh <= h && iw <= w && ih <= h)) || {
    echo "$1 shows ${bw}x$bh and takes presses on ${iw}x$ih, its sprite is at most ${w}x$h" >"$work/why"
    return 1
  }
}
# A click on the desktop well away from anything drawn reaches the backdrop. A
# sprite may walk onto the point between the look and the click, so a miss is
# tried again elsewhere: only two misses in a row fail.
click_through() {
  local x y l t w h got try pick
  read -r l t w h < <(work_area)
  for try in 1 2; do
    pick=$RANDOM
    import -window root -depth 8 "$work/desktop.ppm" 2>/dev/null
    read -r x y < <("${probe[@]}" clear "$work/desktop.ppm" "$backdrop_colour" "$l" "$t" "$w" "$h" \
      40 "$pick") || return 0
    at "$x" "$y" && xdotool click 1
    wait_for 2 grep -q "^$x $y 1\$" "$clicks" && return 0
    got=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
    echo "the click at $x,$y went to window $got ($(xdotool getwindowname "$got" 2>/dev/null))" \
      >"$work/why"
  done
  return 1
}
# A sprite that reaches down to the panel is stacked under it.
below_panel() { # NAME
  local id panel bottom sw sh inside
  id=$(window "$1") && [ -n "$id" ] || return 0
  panel=$(xdotool search --onlyvisible --name '^tint2$' 2>/dev/null | head -1)
  [ -n "$panel" ] || return 0
  bottom=$(work_bottom)
  read -r sw sh < <(screen_size)
  read -r _ _ _ _ inside < <("${probe[@]}" reach "$id" 0 "$bottom" "$sw" $((sh - bottom)) 2>/dev/null) &&
    ((inside > 0)) || return 0
  "${probe[@]}" above "$panel" "$id" 2>/dev/null || [ "$(window "$1")" != "$id" ] && return 0
  echo "$1 is stacked over the panel" >"$work/why"
  return 1
}
# After 開く. The sun shrinks the mascot to nothing before its departure: a
# mascot out of sight then is one whose program ends soon.
mascot_back() {
  wait_for 3 mascot_on_screen && return 0
  ((sun_seen)) && wait_for 25 pelmo_ended && return 0
  local where
  where=$(figure Form1) && echo "Form1 is at $where, the work area $(work_area)" >"$work/why" ||
    echo "Form1 is not shown" >"$work/why"
  return 1
}
came_back() { ((seen_back)) || mascot_back; }
mascot_on_screen() {
  local l t w h inside
  read -r l t w h < <(work_area)
  read -r _ _ _ _ inside < <("${probe[@]}" reach "$(window Form1)" "$l" "$t" "$w" "$h" 2>/dev/null) &&
    ((inside > 0))
}
after() {
  # What a gesture that missed can leave behind.
  menu_open && xdotool key Escape
  if ((must_end)); then
    must_end=0
    verdict exit "the departure or 終了 ends the program" wait_for 40 pelmo_ended
  fi
  if pelmo_ended; then
    ended
    return
  fi
  checked[alive]=$((${checked[alive]:-0} + 1))
  verdict box "no error box is up" no_error_box
  if shown SunForm; then
    ((sun_seen)) || note "the sun is out"
    sun_seen=1
  fi
  if shown RainForm; then
    ((SECONDS - rain_seen <= 10)) || note "the rain falls"
    rain_seen=$SECONDS
  fi
  local name
  for name in Form1 "$food_name" RainForm SunForm; do
    verdict size "no window is larger than its sprite" wait_for 1 within_sprite "$name"
    verdict panel "the panel stays above the sprites" below_panel "$name"
  done
  if ((opened)); then
    opened=0
    verdict open "after 開く the mascot is drawn inside the work area" came_back
  fi
  verdict through "a click on the bare desktop reaches the window below" click_through
  sample_memory
}

# --- the play ------------------------------------------------------------------------
play() { # PHASE SECONDS
  phase=$1
  local end=$((SECONDS + $2)) choice
  echo "monkey: $phase for $2 s"
  launch
  while ((SECONDS < end)); do
    step=$((step + 1))
    # Each step draws from a generator of its own: a step that found nothing to
    # do, as the mascot was put away, leaves the choices of the next ones alone.
    RANDOM=$((seed * 100003 + step))
    next_action
    action=$choice
    if "$choice"; then note "$action"; else note "$action: not possible now"; fi
    after
  done
  # A quit from the tray closes the phase, with a last check of the exit.
  step=$((step + 1))
  local status
  if act_quit && wait_for 10 pelmo_ended; then
    wait "$pelmo_pid"
    status=$?
    note "$action: the program ended with $status"
    verdict exit "the program returns 0 after 終了 (it returned $status)" test "$status" = 0
    replayed
  else
    note "$action: the program still runs"
    verdict exit "終了 in the tray menu ends the program" false
    stop_pelmo
  fi
  sample_memory_verdict
}

echo "monkey: display $DISPLAY, seed $seed, $minutes minutes"
half=$((minutes * 30))
play bare $half
start_picom || echo "monkey: picom took no compositing selection" >&2
play composited $half

for kind in start alive exit box size panel through open grab tray memory replay; do
  n=${checked[$kind]:-0} bad=${failed[$kind]:-0}
  ((n == 0)) && continue
  if ((bad == 0)); then
    pass "$kind: $n checks"
  elif ((bad > 3)); then
    echo "FAIL - $kind: $bad of $n checks failed" >&2
  fi
done
((longest_judged > 0)) || echo "monkey: no run of the program was long enough to judge its memory"
echo "monkey: $step actions, $launches starts, $refusals refusals of a second food answered," \
  "$(grep -c . "$clicks") desktop clicks; log in $actions_log"
report_checks
