#!/usr/bin/env bash
# The Linux program under an X compositing manager: picom on Xvfb with openbox.
# The windows are composited from their own pixels, so the mascot must show no
# black round it; once the manager stops, the program must go back to the
# bare X server's shaped windows, and come back when it starts again.
#
#   tests/e2e/compositors/picom.sh BUILD_DIR
#
# Screenshots are kept in BUILD_DIR/e2e-picom.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_suite picom "${1:-}" Xvfb openbox picom xdotool xwininfo import convert python3
pelmo=$build/app/pelmo
[ -x "$pelmo" ] || {
  echo "e2e-picom: no program at $pelmo; build the target pelmo first" >&2
  exit 2
}

rm -rf "$artifacts" && mkdir -p "$artifacts"
private_session pelmo-picom
session_mark=$(basename "$work")
clicks=$work/clicks.log

start_xvfb "$work" || {
  echo "e2e-picom: Xvfb did not start" >&2
  exit 2
}
pids+=($XVFB_PID)
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export DBUS_SESSION_BUS_ADDRESS=disabled:

in_session() {
  local command="$*"
  if [ "${command: -1}" = "&" ]; then
    PELMO_E2E_SESSION=$session_mark bash -c "${command%&}" &
  else
    PELMO_E2E_SESSION=$session_mark "$@"
  fi
}
screenshot() { import -window root -depth 8 "$1" 2>/dev/null; }
# The steps of tests/e2e/compositors/vnc_pointer.py, played with xdotool.
pointer() {
  local step name arg
  for step in "$@"; do
    name=${step%%:*} arg=${step#*:}
    [ "$arg" = "$step" ] && arg=
    case $name in
      move) xdotool mousemove --sync "${arg%,*}" "${arg#*,}" ;;
      down) xdotool mousedown "${arg:-1}" ;;
      up) xdotool mouseup "${arg:-1}" ;;
      click) xdotool click "${arg:-1}" ;;
      double) xdotool click --repeat 2 --delay 80 1 ;;
      wait) sleep "$arg" ;;
    esac
    sleep 0.05
  done
}
end_session() { kill "$XVFB_PID"; }

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
python3 "$here/../lib/xprobe.py" backdrop "$clicks" "$backdrop_colour" 0 0 1280 800 &
pids+=($!)
wait_for 10 grep -q ready "$clicks"

picom_pid=
start_picom() {
  picom --backend xrender --no-fading-openclose --shadow-opacity 0 >"$work/picom.log" 2>&1 &
  picom_pid=$!
  pids+=($picom_pid)
  wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null && python3 - <<PY
import ctypes, ctypes.util, sys
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(None)
sys.exit(0 if x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_WM_CM_S0", 0)) else 1)
PY'
}
depth() { xwininfo -name Form1 2>/dev/null | awk '/Depth:/ {print $2}'; }
depth_is() { [ "$(depth)" = "$1" ]; }

# --- switching: the windows follow a manager that starts and stops -----------
start_picom || echo "e2e-picom: picom took no _NET_WM_CM_S0 selection" >&2
start_pelmo 70219
if wait_for 20 shown Form1; then
  [ "$(depth)" = 32 ] && pass "under a compositing manager the mascot has a 32-bit window" ||
    fail "under picom the mascot's window has depth $(depth), not 32"
  kill "$picom_pid"
  wait_for 5 depth_is 24 && wait_for 5 shown Form1 &&
    pass "once the manager stops, the mascot goes back to a shaped 24-bit window" ||
    fail "after picom stopped the mascot's window has depth $(depth)"
  sleep 0.5
  seen=$(look bare)
  only_the_mascot "$seen" && pass "and it is drawn as before, with nothing round it" ||
    fail "after picom stopped: $(echo "$seen" | tr '\n' ';')"
  start_picom
  wait_for 5 depth_is 32 && wait_for 5 shown Form1 &&
    pass "a manager that starts again gets the 32-bit window again" ||
    fail "after picom started again the mascot's window has depth $(depth)"
else
  fail "no mascot window appeared"
fi
session_processes | awk '$2 == "pelmo" {print $1}' | xargs -r kill
wait_for 5 pelmo_gone

# --- presses go where the mascot is drawn, also after a walk far from the pointer
# While the pointer is away from a walking mascot, its window's input shape may
# wait; once the mascot stands, it must be the frame's figure again.
start_pelmo 964
if wait_for 20 shown Form1; then
  pointer move:1279,799 >/dev/null
  last='' still=0 walked=0 compared=''
  for _ in $(seq 450); do
    now=$(geometry Form1) || break
    if [ "$now" = "$last" ]; then
      still=$((still + 1))
    else
      [ -n "$last" ] && walked=1
      still=0
    fi
    last=$now
    if ((walked && still >= 6)); then
      compared=$(python3 "$here/../lib/xprobe.py" clickable \
        "$(in_session xdotool search --name '^Form1$' | head -1)" "$(shot standing)" \
        "$backdrop_colour")
      [ "$(geometry Form1)" = "$last" ] && break
      compared='' still=0
    fi
    sleep 0.1
  done
  read -r differ drawn <<<"${compared:-x 0}"
  [ "$differ" = 0 ] && ((drawn > 1000)) &&
    pass "after a walk away from the pointer, the standing mascot takes presses where it is drawn" ||
    fail "the standing mascot's input shape and its figure differ (${compared:-it never stood after walking}; see standing.png)"
else
  fail "no mascot window appeared"
fi
session_processes | awk '$2 == "pelmo" {print $1}' | xargs -r kill
wait_for 5 pelmo_gone

# --- a food eaten while the user holds it ------------------------------------
# The held food's window spans the screen so that the pointer is heard
# everywhere; the server lets the hold go when the eaten food's window is
# unmapped, with no release, and no window may stay spanning the desktop.
food_name='お食事の時間ですよ～'
serve_candy() {
  local wx wy ww wh
  read -r wx wy ww wh < <(geometry Form1) || return 1
  pointer move:$((wx + ww / 2)),$((wy + wh * 3 / 5)) click:3 >/dev/null
  wait_for 5 menu_open || return 1
  xdotool key Down Down Down Right Return
  wait_for 5 shown "$food_name"
}
start_pelmo 70219
if wait_for 20 shown Form1 && sleep 1 && serve_candy; then
  read -r mx my mw mh < <(geometry Form1)
  read -r fx fy fw fh < <(geometry "$food_name")
  gx=$((fx + fw / 2)) gy=$((fy + fh / 2))
  pointer move:$gx,$gy down wait:0.3 move:$((mx + 200 + gx - fx)),$((my + gy - fy)) >/dev/null
  food_gone() { ! shown "$food_name"; }
  wait_for 25 food_gone && pass "the mascot eats the food the user holds beside it" ||
    fail "the held food was not eaten"
  pointer up >/dev/null
  sleep 0.5
  wide=$(mapped_windows | awk '$3 > 400 || $4 > 400')
  [ -z "$wide" ] && pass "once the held food is eaten, no window of the program spans the desktop" ||
    fail "windows of the program left spanning the desktop: $(echo "$wide" | tr '\n' ';')"
  if serve_candy; then
    read -r fx fy fw fh < <(geometry "$food_name")
    ((fw < 400 && fh < 400)) && pass "the next food's window is its own size (${fw}x$fh)" ||
      fail "the next food's window is ${fw}x$fh"
    : >"$clicks"
    ex=1200 ey=120
    ((ex >= fx - 10 && ex < fx + fw + 10 && ey >= fy - 10 && ey < fy + fh + 10)) && ey=600
    pointer move:$ex,$ey click:1 >/dev/null
    wait_for 5 grep -q "^$ex $ey 1\$" "$clicks" &&
      pass "a click on the empty desktop beside the next food reaches the window below" ||
      fail "a click at $ex,$ey beside the next food did not reach the desktop"
  else
    fail "no second food was served"
  fi
else
  fail "no food was served"
fi
session_processes | awk '$2 == "pelmo" {print $1}' | xargs -r kill
wait_for 5 pelmo_gone

run_checks
report_checks
