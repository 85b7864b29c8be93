#!/usr/bin/env bash
# The Windows build under Wine: the cross-compiled unit tests, then pelmo.exe
# itself on a virtual X desktop (Xvfb) over a coloured backdrop.
#   tests/e2e/wine/run.sh [BUILD_DIR]      (default: build-windows)
# WINE_SUITES=unit, desktop or scaled (200 %, on a 2560x1600 desktop) runs only
# that part; a list runs several.
# Needs: wine, xvfb, xdotool, x11-utils (xev), x11-xserver-utils (xsetroot),
# imagemagick, fonts-ipafont-gothic. Leaves screenshots in BUILD_DIR/e2e-wine.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../../build-windows}" && pwd)
source "$here/../../../scripts/lib/xvfb.sh"
source "$here/../lib/report.sh"
source "$here/prefix.sh"
source "$here/desktop.sh"
source "$here/scenarios.sh"

suite=e2e-wine
new_work "$build/e2e-wine"
artifacts=$work
# The prefix is kept between runs: the desktop's DPI goes back to its default.
reset_dpi() { wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1; }
cleanup() {
  stop_pelmo
  stop_desktop
  [ -n "${WINEPREFIX:-}" ] && reset_dpi
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
}
trap cleanup EXIT

[ -x "$build/pelmo.exe" ] || { echo "no $build/pelmo.exe: run scripts/build-windows" >&2; exit 2; }
prepare_prefix "$build/wineprefix"

suites=${WINE_SUITES:-unit desktop scaled}
if [[ $suites == *unit* ]]; then
  echo "== Unit tests under Wine =="
  while IFS= read -r exe; do
    name=$(basename "$exe" .exe)
    # The soak runs a tenth as long here: the same paths, and every Wine start is slow enough.
    if PELMO_SOAK_TICKS=1000000 timeout 600 wine "$exe" --gtest_brief=1 >"$work/$name.log" 2>&1; then
      pass "$name"
    else
      tail -n 30 "$work/$name.log"
      fail "$name (its log: $work/$name.log)"
    fi
  done < <(find "$build/tests" -name '*.exe' | sort)
fi

if [[ $suites == *desktop* ]]; then
  echo "== pelmo.exe on a virtual desktop =="
  start_desktop "$work" || {
    echo "e2e-wine: Xvfb did not start" >&2
    exit 2
  }
  for scenario in pointer_and_sound menus_and_tray double_click_departs food_carried_to_mascot; do
    run_scenario "$scenario"
  done
  stop_desktop
fi

if [[ $suites == *scaled* ]]; then
  echo "== pelmo.exe at 200 % (LogPixels 192) on a 2560x1600 desktop =="
  # A Wine server kept from the smaller desktop would keep its screen size too.
  wineserver -k 2>/dev/null
  wineserver -p
  start_desktop "$work" 2560x1600 || {
    echo "e2e-wine: Xvfb did not start" >&2
    exit 2
  }
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
  run_scenario scaled_mascot
  SCENARIO_SEED=142 run_scenario scaled_food_carry
  reset_dpi
  stop_desktop
fi

report_checks
