#!/usr/bin/env bash
# What the mascot costs under a Wayland compositor, through XWayland, as the
# compositors people use see it: COMPOSITOR=sway (the default), kwin (KWin,
# Plasma's) or gnome (GNOME Shell), headless with software rendering, at SIZE
# (1280x800 unless set, e.g. SIZE=3840x2160). Run by bench/measure-desktop.sh,
# as root or as a user (as root the compositor runs as pelmo-e2e, as in the
# compositor suites, whose session set-up this shares; GNOME Shell also needs
# root for a system bus of its own).
#
#   COMPOSITOR=kwin bench/measure-desktop.sh BUILD_DIR [SECONDS [ROUNDS [RUNS]]]
#                                   (default 60 seconds a case, 3 runs)
#
# Cases, taking turns in every run so that the machine's changing load falls
# on all alike: the idle desktop, the pointer circling alone, the floor (a
# one-pixel X window moved every 100 ms, bench/tick_floor), Pelmo walking, and
# Pelmo held and dragged round the circle. Each figure is the CPU time of the
# compositor, XWayland and the program together while the pointer circles;
# the medians of the runs are reported, with the compositor's and XWayland's
# memory while Pelmo walks and while it is held. The pointer is played with no
# screen capture running, one device for the whole run (sway's virtual-pointer
# protocol, KWin's fake input, the shell's own Clutter pointer), and XWayland is
# started before the first case. oneko sees the pointer only over X windows
# here, so it is left out. Targets: held at most twice walking, walking at most
# 1.5 x the floor, at most 2 MB added while held.
set -uo pipefail

build=$(cd "${1:?usage: measure-wayland.sh BUILD_DIR [SECONDS [RUNS]]}" && pwd)
duration=${2:-60}
runs=${3:-3}
compositor=${COMPOSITOR:-sway}
size=${SIZE:-1280x800}
width=${size%x*} height=${size#*x}
here=$(cd "$(dirname "$0")" && pwd)
compositors=$here/../tests/e2e/compositors
source "$here/../scripts/lib/xvfb.sh"
probe=(python3 "$here/../tests/e2e/lib/xprobe.py")
suite=bench-$compositor
artifacts=$(mktemp -d /tmp/pelmo-bench-artifacts.XXXXXX)
source "$compositors/lib.sh"
case $compositor in
  sway)
    require_tools measure-wayland "Debian: sway xwayland x11-utils" sway swaymsg Xwayland xwininfo
    pointer_tools=("$here/virtual_pointer.py")
    ;;
  kwin)
    require_tools measure-wayland "Debian: kwin-wayland xwayland x11-utils dbus" kwin_wayland \
      dbus-run-session Xwayland xwininfo
    pointer_tools=("$build/tests/e2e/compositors/pelmo-e2e-fake-pointer")
    source "$compositors/kwin_session.sh"
    ;;
  gnome)
    require_tools measure-wayland "Debian: gnome-shell xwayland x11-utils dbus python3-dbus" \
      gnome-shell gdbus dbus-run-session dbus-daemon unshare Xwayland xwininfo
    pointer_tools=("$compositors/gnome_pointer.py" "$compositors/vnc_pointer.py")
    source "$compositors/gnome_session.sh"
    ;;
  *)
    echo "measure-wayland: COMPOSITOR may be sway, kwin or gnome, not $compositor" >&2
    exit 2
    ;;
esac
prepare_session "$build/app/pelmo" "$build/bench/tick_floor" "${pointer_tools[@]}"
trap 'end_suite; rm -rf "$artifacts"' EXIT

start_sway() {
  session_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home"
    XDG_RUNTIME_DIR="$work/run" PELMO_E2E_SESSION="$session_mark" LANG=C.UTF-8)
  cat >"$work/config" <<CONFIG
xwayland enable
output HEADLESS-1 resolution $size bg #336633 solid_color
default_border none
CONFIG
  "${as_user[@]}" "${session_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$work/config" >"$work/sway.log" 2>&1 &
  compositor_pid=$!
  socket() { ls "$work"/run/sway-ipc.*.sock 2>/dev/null | head -1; }
  wait_for 15 socket || {
    session_failure="sway did not start here ($(tail -1 "$work/sway.log"))"
    return 1
  }
  local sway_socket wayland
  sway_socket=$(socket)
  wayland=$(cd "$work/run" && ls wayland-* | grep -v lock | head -1)
  user_env=("${session_env[@]}" SWAYSOCK="$sway_socket" WAYLAND_DISPLAY="$wayland")
  "${as_user[@]}" "${user_env[@]}" swaymsg exec "echo \$DISPLAY > $work/display" >/dev/null
  session_failure="sway started no XWayland"
  wait_for 15 test -s "$work/display" || return 1
  user_env+=(DISPLAY="$(cat "$work/display")")
}
in_session() { "${as_user[@]}" "${user_env[@]}" "$@"; }
program_pid() { session_processes | awk -v name="$1" '$2 == name {print $1}' | head -1; }

# Steps as bench/virtual_pointer.py takes them: "move X Y", "down", "up",
# "sleep S", one a line. One pointer device plays them all: the buttons held
# down belong to the device.
play() {
  cat >&7
  echo ack >&7
  read -r _ <&8
}
# SECONDS of the pointer circling the middle of the screen, as the X benches'.
circle() {
  awk -v n=$(($1 * 20)) -v cx=$((width / 2)) -v cy=$((height / 2)) 'BEGIN {
    for (i = 0; i < n; i++) {
      a = 2 * 3.14159265 * i / 200
      printf "move %d %d\nsleep 0.05\n", cx + 300 * cos(a), cy + 250 * sin(a)
    }
  }' | play
}

# The compositor, the name of its process, and the pointer that plays into it.
case $compositor in
  sway)
    name=sway
    player=(python3 "$work/virtual_pointer.py" "$width" "$height")
    ;;
  kwin)
    name=kwin_wayland
    player=("$work/pelmo-e2e-fake-pointer" -)
    ;;
  gnome)
    name=gnome-shell
    player=(python3 "$work/gnome_pointer.py" -)
    ;;
esac
"start_$compositor" "$size" || {
  echo "measure-wayland: $session_failure" >&2
  exit 2
}
coproc pointer { in_session "${player[@]}"; }
exec 7>&"${pointer[1]}" 8<&"${pointer[0]}" # a coprocess's own are not passed to subshells
# XWayland starts with its first client, if not before: started now, before any case.
in_session xwininfo -root >/dev/null
xwayland_pid=$(session_processes | awk '$2 == "Xwayland" {print $1}' | head -1)
[ -n "$xwayland_pid" ] || {
  echo "measure-wayland: $compositor started no XWayland" >&2
  exit 2
}
# The compositor itself, not what started it as the session's user.
desktop=("$(program_pid "$name")" "$xwayland_pid")

cpu() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.3f", ns / 1e9}'; }
total_cpu() { # PID...
  local pid sum=0
  for pid in "$@"; do sum=$(awk -v a="$sum" -v b="$(cpu "$pid")" 'BEGIN {print a + b}'); done
  echo "$sum"
}
desktop_mb() { # the compositor's and XWayland's resident memory
  cat "/proc/${desktop[0]}/status" "/proc/${desktop[1]}/status" |
    awk '/VmRSS/ {kb += $2} END {printf "%.1f", kb / 1024}'
}
programs() { session_processes | awk '$2 == "pelmo" || $2 == "tick_floor" {print $1}'; }
programs_gone() { [ -z "$(programs)" ]; }
stop_programs() {
  programs | xargs -r kill
  wait_for 5 programs_gone
}

# The right edge of the mascot's window (where the window spans a margin while
# held, of the margin).
right_edge() { in_session xwininfo -name Form1 | awk '/Absolute upper-left X/ {x = $4} /Width:/ {print x + $2}'; }
# Takes the mascot up and carries it, as a hand would, in steps, to where the
# circle starts; the mascot trails the pointer from there on. XWayland shows no
# strawberry to XFixes, so a hold is known by the mascot coming along: 200 px
# to the right, further than a walk goes meanwhile.
pick_up() {
  local id px py before
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    id=$(in_session xwininfo -name Form1 2>/dev/null | awk '/Window id:/ {print $4}')
    if [ -n "$id" ] && read -r px py < <(in_session "${probe[@]}" grip "$id"); then
      before=$(right_edge)
      awk -v x="$px" -v y="$py" 'BEGIN {
        printf "move %d %d\nsleep 0.2\ndown\nsleep 0.3\n", x, y
        for (i = 1; i <= 20; i++) printf "move %d %d\nsleep 0.05\n", x + 10 * i, y
        print "sleep 1"
      }' | play
      if (($(right_edge) - before > 100)); then
        awk -v x=$((px + 200)) -v y="$py" -v tx=$((width / 2 + 300)) -v ty=$((height / 2)) 'BEGIN {
          for (i = 1; i <= 40; i++) printf "move %d %d\nsleep 0.05\n", x + (tx - x) * i / 40, y + (ty - y) * i / 40
        }' | play
        return 0
      fi
      echo up | play
    fi
    sleep 0.5
  done
  return 1
}

# The desktop's memory, read every second until killed, one reading a line:
# GNOME Shell's swings by some 10 MB with its garbage collection, which one
# reading at the end of a case would take for what the case added.
sample_memory() {
  while :; do
    desktop_mb
    echo
    sleep 1
  done
}

# One case: prints its CPU seconds over the asked-for duration, and keeps the
# desktop's memory while it ran (the median of its readings) in $work/CASE.mb.
measure() {
  local case=$1 pids=() before after sampler
  case $case in
    floor) in_session "$work/tick_floor" >/dev/null 2>&1 & ;;
    walking | held) in_session env PELMO_SEED=964 "$work/pelmo" >>"$work/pelmo.log" 2>&1 & ;;
  esac
  sleep 2 # start-up is not part of the case
  [ "$case" = floor ] && pids+=("$(program_pid tick_floor)")
  [[ $case == walking || $case == held ]] && pids+=("$(program_pid pelmo)")
  if [ "$case" = held ] && ! pick_up; then
    echo "measure-wayland: the mascot could not be taken up" >&2
    exit 2
  fi
  sample_memory >"$work/$case.samples" &
  sampler=$!
  before=$(total_cpu "${desktop[@]}" "${pids[@]}")
  if [ "$case" = idle ]; then sleep "$duration"; else circle "$duration"; fi
  after=$(total_cpu "${desktop[@]}" "${pids[@]}")
  kill "$sampler" && wait "$sampler" 2>/dev/null
  median <"$work/$case.samples" >"$work/$case.mb"
  [ "$case" = held ] && echo up | play
  stop_programs
  awk -v a="$after" -v b="$before" 'BEGIN {printf "%.3f", a - b}'
}
median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR] = $1} END {
  printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "measure-wayland: $compositor at $size, XWayland $xwayland_pid; $runs runs of $duration s a case"
cases=(idle pointer floor walking held)
declare -A seconds
walking_mbs="" held_mbs=""
for ((run = 1; run <= runs; run++)); do
  line="run $run:"
  for case in "${cases[@]}"; do
    s=$(measure "$case") || exit 2
    seconds[$case]+="$s "
    line+=" $case $s"
  done
  walking_mb=$(cat "$work/walking.mb") held_mb=$(cat "$work/held.mb")
  walking_mbs+="$walking_mb " held_mbs+="$held_mb "
  echo "$line   (compositor + XWayland RSS: walking $walking_mb MB, held $held_mb MB)"
done

echo
echo "Medians of $runs runs, CPU s of the compositor, XWayland and the program in $duration s:"
for case in "${cases[@]}"; do
  printf '  %-8s %s\n' "$case" "$(median <<<"${seconds[$case]}")"
done
walking=$(median <<<"${seconds[walking]}") held=$(median <<<"${seconds[held]}")
floor=$(median <<<"${seconds[floor]}")
added=$(awk -v h="$(median <<<"$held_mbs")" -v w="$(median <<<"$walking_mbs")" \
  'BEGIN {printf "%.1f", h - w}')
echo "  memory the compositor and XWayland add while held: $added MB"
verdict=0
check() { # TEXT CONDITION
  if awk "BEGIN {exit !($2)}"; then echo "ok: $1"; else echo "above target: $1" && verdict=1; fi
}
check "held ($held) at most twice walking ($walking)" "$held <= 2 * $walking"
check "walking ($walking) at most 1.5 x the floor ($floor)" "$walking <= 1.5 * $floor"
check "at most 2 MB added while held ($added MB)" "$added <= 2"
exit $verdict
