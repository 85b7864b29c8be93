#!/usr/bin/env bash
# What following a held pointer costs the desktop, in the two ways a program
# can do it: asking the server once a tick (Pelmo's way), or taking the grab's
# own motion events and reading them once a tick. The pointer is moved at the
# rates mice report at, and each way runs in turn with it on one private X
# server (Xvfb); the CPU time of the way's program and of the server is read
# from /proc.
#
#   bench/measure-held-pointer.sh BUILD_DIR [SECONDS [RUNS [RATES]]]
#                      (default 20 seconds a way, 3 runs, rates "20 125 500" Hz)
#
# 20 Hz is the desktop bench's scripted pointer, 125 Hz a common USB mouse, and
# 500 Hz a gaming mouse or a fine touchpad. A third program, bare, grabs and
# ticks alike but follows nothing: each way's cost beyond it is what following
# the pointer costs. All figures are own CPU plus the server's, in ms per 30 s,
# medians of the runs; the ways take turns within each run.
set -uo pipefail

build=$(cd "${1:?usage: measure-held-pointer.sh BUILD_DIR [SECONDS [RUNS [RATES]]]}" && pwd)
seconds=${2:-20}
runs=${3:-3}
rates=${4:-20 125 500}
program=$build/bench/held_pointer
source "$(dirname "$0")/../scripts/lib/xvfb.sh"
require_tools measure-held-pointer "Debian: xvfb" Xvfb
[ -x "$program" ] || {
  echo "measure-held-pointer: no program at $program; build the target held_pointer first" >&2
  exit 2
}

private_session pelmo-held-pointer
start_xvfb "$work" || {
  echo "measure-held-pointer: Xvfb did not start" >&2
  exit 2
}
xvfb=$XVFB_PID
pids+=("$xvfb")

# CPU nanoseconds a process's threads have run so far.
cpu() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%.0f", ns}'; }
median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR] = $1} END {
  printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Runs one way for the measured time; sets own and x to its own and the
# server's ms per 30 s, and keeps what the program said of its ticks.
measure_way() {
  local way=$1 pid
  "$program" "$way" >"$work/$way.out" 2>&1 &
  pid=$!
  pids+=("$pid")
  sleep 0.5 # the grab is taken
  kill -0 "$pid" 2>/dev/null || {
    echo "measure-held-pointer: $way ended at its start: $(cat "$work/$way.out")" >&2
    exit 2
  }
  own=$(cpu "$pid")
  x=$(cpu "$xvfb")
  sleep "$seconds"
  own=$(($(cpu "$pid") - own))
  x=$(($(cpu "$xvfb") - x))
  # A way that ended early would be counted as a very light one.
  kill -TERM "$pid" 2>/dev/null || {
    echo "measure-held-pointer: $way ended during its run: $(cat "$work/$way.out")" >&2
    exit 2
  }
  wait "$pid"
  own=$(awk -v n="$own" -v s="$seconds" 'BEGIN {printf "%.1f", n * 30 / s / 1e6}')
  x=$(awk -v n="$x" -v s="$seconds" 'BEGIN {printf "%.1f", n * 30 / s / 1e6}')
  said[$way]=$(cat "$work/$way.out")
}

echo "measure-held-pointer: display $DISPLAY; $runs runs of $seconds s a way at each rate"
for rate in $rates; do
  "$program" drive "$rate" &
  driver=$!
  pids+=("$driver")
  declare -A own_runs=() x_runs=() total_runs=() said=()
  ways=(bare query events)
  for ((run = 0; run < runs; run++)); do
    for ((i = 0; i < 3; i++)); do
      way=${ways[(i + run) % 3]}
      measure_way "$way"
      own_runs[$way]+="$own "
      x_runs[$way]+="$x "
      total_runs[$way]+="$(awk -v a="$own" -v b="$x" 'BEGIN {print a + b}') "
    done
  done
  kill "$driver" && wait "$driver" 2>/dev/null
  echo
  echo "pointer moved $rate times a second (ms per 30 s, own + X server):"
  for way in bare query events; do
    printf '  %-7s own %6s  X %7s  total %7s   (last run: %s)\n' "$way" \
      "$(median <<<"${own_runs[$way]}")" "$(median <<<"${x_runs[$way]}")" \
      "$(median <<<"${total_runs[$way]}")" "${said[$way]}"
  done
  bare=$(median <<<"${total_runs[bare]}")
  query=$(median <<<"${total_runs[query]}")
  events=$(median <<<"${total_runs[events]}")
  awk -v b="$bare" -v q="$query" -v e="$events" 'BEGIN {
    printf "  beyond bare: query %.1f, events %.1f ms per 30 s\n", q - b, e - b }'
done
