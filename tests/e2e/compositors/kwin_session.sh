# Sourced by the KWin suite and the Wayland bench, after lib.sh's
# prepare_session: KWin, Plasma's Wayland compositor, on a virtual output with
# XWayland and a session bus of its own, as the session's user.
#
#   start_kwin WIDTHxHEIGHT
#
# Sets compositor_pid, display, wayland, bus and user_env (the environment
# in_session runs commands in); fails with the reason in session_failure.
# kwin_logout ends the session the way logging out does.
start_kwin() {
  local size=$1
  # In containers exec refuses a binary that carries a file capability, as the
  # installed kwin_wayland does; a plain copy runs. KWin knows itself by that name.
  mkdir -p "$work/bin"
  cp "$(command -v kwin_wayland)" "$work/bin/kwin_wayland"
  # The session: KWin starts it once Wayland and XWayland are up, with their
  # displays and the bus in its environment, and ends when it ends, as Plasma's
  # session does. It ends when asked to log out.
  cat >"$work/session" <<SESSION
#!/bin/sh
echo "\$DISPLAY \$WAYLAND_DISPLAY \$DBUS_SESSION_BUS_ADDRESS" >"$work/display"
while [ ! -e "$work/logout" ]; do sleep 0.2; done
SESSION
  chmod 755 "$work/session"
  session_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home"
    XDG_RUNTIME_DIR="$work/run" PELMO_E2E_SESSION="$session_mark" LANG=C.UTF-8
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1)
  "${as_user[@]}" "${session_env[@]}" dbus-run-session -- "$work/bin/kwin_wayland" --virtual \
    --xwayland --width "${size%x*}" --height "${size#*x}" --no-lockscreen --no-global-shortcuts \
    --socket "pelmo-kwin-${session_mark##*.}" --exit-with-session "$work/session" \
    >"$work/kwin.log" 2>&1 &
  compositor_pid=$!
  if ! wait_for 30 test -s "$work/display"; then
    session_failure="KWin with XWayland did not start here ($(tail -1 "$work/kwin.log"))"
    return 1
  fi
  read -r display wayland bus <"$work/display"
  user_env=("${session_env[@]}" DISPLAY="$display" WAYLAND_DISPLAY="$wayland"
    DBUS_SESSION_BUS_ADDRESS="$bus")
}
kwin_logout() { touch "$work/logout"; }
