# Sourced by the Qt desktop suites (run.sh, faults.sh, scaled.sh): the report of
# their checks, the desktop they start round the program and what they ask of
# the program's windows. A suite sets `build` and `here` (its own folder) first.

source "$here/../../../scripts/lib/xvfb.sh"
source "$here/../lib/report.sh"
probe=(python3 "$here/../lib/xprobe.py")
pelmo=$build/app/pelmo
backdrop_colour=336633

# begin_suite NAME TOOL...: the tools the suite runs must be there, and the
# program; then a private session, and BUILD_DIR/NAME emptied for the suite's
# screenshots and the program's log.
begin_suite() {
  suite=$1
  shift
  require_tools "$suite" "scripts/install-deps installs the test packages" "$@"
  [ -x "$pelmo" ] || {
    echo "$suite: no program at $pelmo; build the target pelmo first" >&2
    exit 2
  }
  private_session "pelmo-$suite"
  artifacts=$build/$suite
  rm -rf "$artifacts" && mkdir -p "$artifacts"
}

# shot NAME: keeps a screenshot as NAME.png and prints the path of a copy to read.
shot() {
  import -window root "$artifacts/$1.png" 2>/dev/null
  import -window root -depth 8 "$work/shot.ppm" 2>/dev/null
  echo "$work/shot.ppm"
}

# --- the desktop -----------------------------------------------------------------
# start_desktop [WIDTHxHEIGHT]: the X server, and a session environment of the
# suite's own: no desktop bus (the tray is the X11 one) and the null sink's socket.
start_desktop() {
  start_xvfb "$work" "$@" || {
    echo "$suite: Xvfb did not start" >&2
    exit 2
  }
  pids+=($XVFB_PID)
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run
  export DBUS_SESSION_BUS_ADDRESS=disabled:
  export PULSE_SERVER=unix:$work/run/pulse.sock
}
start_window_manager() {
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
tint2_pid=
start_tint2() { # fails when it has not taken the tray within 10 s
  tint2 >>"$work/tint2.log" 2>&1 &
  tint2_pid=$!
  pids+=($tint2_pid)
  wait_for 10 "${probe[@]}" tray
}
stop_tint2() {
  kill "$tint2_pid"
  wait "$tint2_pid" 2>/dev/null
  wait_for 5 sh -c "! $(printf '%q ' "${probe[@]}") tray"
}
# A null sink named e2e, whose monitor the suites record.
pulse_pid=
start_pulse() { # fails when it does not answer within 10 s
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-null-sink sink_name=e2e" \
    -L "module-native-protocol-unix socket=$work/run/pulse.sock auth-anonymous=1" \
    >>"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  pids+=($pulse_pid)
  wait_for 10 pactl info
}
kill_pulse() {
  kill -KILL "$pulse_pid" 2>/dev/null
  wait "$pulse_pid" 2>/dev/null
  rm -f "$work/run/pulse.sock"
}
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}'; }
work_bottom() { work_area | awk '{print $2 + $4}'; }

# --- the program -------------------------------------------------------------------
# start_pelmo [NAME=VALUE...]: the program with that environment. PELMO_SEED is
# its test hook; 70219, unless another is given, keeps the mascot standing for
# its first 38 s: its first 379 idle decisions all keep it where it is, so no
# walk, sleep, rain or sun crosses the checks.
pelmo_pid=
start_pelmo() {
  env PELMO_SEED=70219 "$@" "$pelmo" >>"$artifacts/pelmo.log" 2>&1 &
  pelmo_pid=$!
  pids+=($pelmo_pid)
}
pelmo_ended() { ! kill -0 "$pelmo_pid" 2>/dev/null; }
stop_pelmo() {
  kill -KILL "$pelmo_pid" 2>/dev/null
  wait "$pelmo_pid" 2>/dev/null
}

window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
shown() { [ -n "$(window "$1")" ]; }
hidden() { [ -z "$(window "$1")" ]; }
# X Y W H of a visible window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# X Y W H on the screen of what a sprite window draws: the extents of its shape.
# A sprite moves within a window somewhat larger than itself, so this, not the
# window, is where the user sees it.
drawn() {
  xwininfo -shape -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Window shape extents:/ {split($4, e, /[x+]/); print x + e[3], y + e[4], e[1], e[2]}'
}
# The program's visible windows of a size: the menus and the tray icon carry no
# plain WM_NAME, so they are found by class.
window_sized() { # MIN_W MAX_W MIN_H MAX_H
  local id w h
  for id in $(xdotool search --onlyvisible --classname pelmo 2>/dev/null); do
    read -r _ _ w h < <(geometry "$id")
    ((w >= $1 && w <= $2 && h >= $3 && h <= $4)) && echo "$id" && return 0
  done
  return 1
}
tray_icon() { window_sized 8 32 8 32; }       # the icon inside the tray host
status_window() { window_sized 40 40 40 40; } # its stand-in without a tray host
menu_window() { window_sized 80 400 50 400; }
no_program_window() { ! xdotool search --classname pelmo >/dev/null 2>&1; }
# Where a press lands on the mascot: a point of its shape, above the panel, that
# two looks a tick apart share with room round it, so that neither the next
# frame (the two sleeping frames differ in outline) nor a step of the walk can
# slip from under it. With a NAME, a screenshot shows what was pressed.
mascot_pixel() { # [NAME]
  [ -z "${1:-}" ] || shot "$1" >/dev/null
  "${probe[@]}" grip "$(window Form1)" $(work_bottom)
}
abs() { echo $(($1 < 0 ? -$1 : $1)); }
