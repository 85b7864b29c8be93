# Sourced by the GNOME suite and the Wayland bench, after lib.sh's
# prepare_session: GNOME Shell (mutter) headless on a virtual monitor, with
# XWayland, as the session's user.
#
#   start_gnome WIDTHxHEIGHT
#
# Sets compositor_pid (the shell), display, wayland, bus and user_env (the
# environment in_session runs commands in); fails with the reason in
# session_failure. evaluate JS runs script in the shell; gnome_logout ends the
# session as logging out does.
#
# The shell wants a system bus. As root the session gets a private one in a
# mount namespace. Eval and screenshots are refused to other programs unless
# the shell runs in unsafe mode: a small extension of the session's own turns it
# on, hides the top bar (so that a window can fill the screen from its corner)
# and keeps the shell from opening its overview.
start_gnome() {
  local size=$1 extension=$work/home/.local/share/gnome-shell/extensions/pelmo-e2e@pelmo
  mkdir -p "$extension" "$work/home/.config/glib-2.0/settings"
  cat >"$extension/metadata.json" <<'JSON'
{"uuid": "pelmo-e2e@pelmo", "name": "Pelmo test session",
 "description": "Opens the shell to the test's Eval and screenshots", "shell-version": ["43"]}
JSON
  cat >"$extension/extension.js" <<'JS'
const Main = imports.ui.main;

function init() {}

function enable() {
  // The shell announces unsafe mode with a banner that would lie over the desktop.
  Main.messageTray.bannerBlocked = true;
  global.context.unsafe_mode = true;
  Main.panel.hide();
  if (Main.layoutManager._startingUp)
    Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
  else
    Main.overview.hide();
}

function disable() {}
JS
  # The settings are read from a key file: no dconf to feed. No hot corner
  # either, for the pointer visits the screen's corners.
  cat >"$work/home/.config/glib-2.0/settings/keyfile" <<'KEYS'
[org/gnome/shell]
enabled-extensions=['pelmo-e2e@pelmo', 'ubuntu-appindicators@ubuntu.com']

[org/gnome/desktop/interface]
enable-hot-corners=false

[org/gnome/desktop/session]
idle-delay=uint32 0
KEYS
  ((EUID == 0)) && chown -R pelmo-e2e "$work/home"
  wayland=pelmo-gnome-${session_mark##*.}
  session_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home"
    XDG_RUNTIME_DIR="$work/run" PELMO_E2E_SESSION="$session_mark" GSETTINGS_BACKEND=keyfile
    LANG=C.UTF-8)
  local shell=("${as_user[@]}" "${session_env[@]}" dbus-run-session -- bash -c
    'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0/bus"; echo $$ >"$0/shell.pid"; exec gnome-shell \
    --headless --wayland --wayland-display "$1" --virtual-monitor "$2"' "$work" "$wayland" "$size")
  if ((EUID == 0)); then
    write_system_bus_config
    export -f private_bus wait_for
    export work
    unshare -m bash -c 'private_bus "$@"' private_bus "${shell[@]}" >"$work/shell.log" 2>&1 &
  elif [ -S /run/dbus/system_bus_socket ]; then
    "${shell[@]}" >"$work/shell.log" 2>&1 &
  else
    session_failure="gnome-shell needs a system bus, and only root can make one here"
    return 1
  fi
  # What started the shell, which ends once the shell has (and with it the
  # private system bus).
  gnome_session_pid=$!
  bus=
  if ! wait_for 30 gnome_ready; then
    session_failure="gnome-shell did not start here in unsafe mode ($(grep -v '^ *$' \
      "$work/shell.log" | tail -1))"
    return 1
  fi
  compositor_pid=$(cat "$work/shell.pid")
  display=$(grep -oE 'Using public X11 display :[0-9]+' "$work/shell.log" | grep -oE ':[0-9]+$')
  local xauthority
  xauthority=$(ls "$work"/run/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
  if [ -z "$display" ] || [ -z "$xauthority" ]; then
    session_failure="gnome-shell started no XWayland here"
    return 1
  fi
  user_env=("${session_env[@]}" WAYLAND_DISPLAY="$wayland" DISPLAY="$display"
    XAUTHORITY="$xauthority" DBUS_SESSION_BUS_ADDRESS="$bus")
}

# A system bus of the session's own that serves nothing: the shell only asks
# it for services it does without, and none is started for it.
write_system_bus_config() {
  cat >"$work/system.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
CONF
}
private_bus() { # COMMAND...: in a mount namespace where /run/dbus holds that bus
  mount -t tmpfs tmpfs /run/dbus && mount -t tmpfs tmpfs /run/systemd || exit 3
  env -i dbus-daemon --config-file="$work/system.conf" --nofork --nopidfile &
  local bus_pid=$!
  wait_for 5 test -S /run/dbus/system_bus_socket
  "$@"
  kill "$bus_pid"
  wait "$bus_pid"
}

evaluate() { # JS: prints what the shell's Eval answers, fails when it refuses
  local reply
  reply=$("${as_user[@]}" env DBUS_SESSION_BUS_ADDRESS="$bus" gdbus call --session \
    --dest org.gnome.Shell --object-path /org/gnome/Shell --method org.gnome.Shell.Eval "$1") &&
    [[ $reply == "(true, "* ]] && echo "$reply"
}
gnome_ready() {
  [ -n "$bus" ] || read -r bus <"$work/bus" || return 1
  evaluate 'Main.layoutManager._startingUp || Main.overview.visible ? "" : "up"' | grep -q up
}
gnome_logout() {
  kill "$compositor_pid" 2>/dev/null
  wait "$gnome_session_pid" 2>/dev/null
  compositor_pid=
}
