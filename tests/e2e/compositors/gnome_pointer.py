#!/usr/bin/env python3
"""Plays a user's pointer into a GNOME Shell session through the shell's Eval.

A headless mutter has no pointer device of its own; a virtual pointer made in
the shell's own Clutter seat gives real pointer events to every client, X or
Wayland. The shell must run in unsafe mode, and DBUS_SESSION_BUS_ADDRESS must
name its session bus. The device lives in the shell, so a hold outlasts this
program.

    gnome_pointer.py STEP...
    gnome_pointer.py - < LINES

Steps and their timing are those of vnc_pointer.py. With "-", lines as
bench/virtual_pointer.py reads them, for as long as the input lasts:
move X Y | down | up | sleep SECONDS | ack (answers "ack" once the shell has
taken everything before it); the left button, and moves go straight.
"""
import sys
import time

import dbus

import vnc_pointer

DEVICE = """
if (!global._pelmoPointer) {
  const Clutter = imports.gi.Clutter;
  global._pelmoPointer = Clutter.get_default_backend().get_default_seat()
    .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
}
const pointer = global._pelmoPointer;
const now = imports.gi.GLib.get_monotonic_time();
"""


class Shell:
    """The shell's Eval over one bus connection: each call returns once it ran."""

    def __init__(self):
        shell = dbus.SessionBus().get_object("org.gnome.Shell", "/org/gnome/Shell")
        self.eval = dbus.Interface(shell, "org.gnome.Shell").Eval

    def evaluate(self, script):
        ok, reply = self.eval(DEVICE + script + '\n"done"')
        if not ok:
            raise ConnectionError("the shell refused Eval: %s" % reply)


class Pointer(vnc_pointer.Pointer):
    """The VNC pointer's moves and presses, sent as Clutter events."""

    def __init__(self, shell):
        super().__init__(None)
        self.shell = shell
        self.sent = (None, None, 0)

    def send(self):
        x, y, buttons = self.sent
        script = ""
        if (x, y) != (self.x, self.y):
            script += "pointer.notify_absolute_motion(now, %d, %d);\n" % (self.x, self.y)
        for bit in range(3):
            if (buttons ^ self.buttons) & (1 << bit):
                state = 1 if self.buttons & (1 << bit) else 0
                script += "pointer.notify_button(now, %d, %d);\n" % (bit + 1, state)
        if script:
            self.shell.evaluate(script)
        self.sent = (self.x, self.y, self.buttons)


def run_lines(pointer):
    for line in sys.stdin:
        step = line.split()
        if not step:
            continue
        if step[0] == "move":
            pointer.x, pointer.y = max(0, int(step[1])), max(0, int(step[2]))
            pointer.send()
        elif step[0] == "down":
            pointer.press(1)
        elif step[0] == "up":
            pointer.release(1)
        elif step[0] == "sleep":
            time.sleep(float(step[1]))
        elif step[0] == "ack":
            print("ack", flush=True)
        else:
            raise ValueError("unknown line %r" % line)


def main():
    try:
        pointer = Pointer(Shell())
        if sys.argv[1:] == ["-"]:
            run_lines(pointer)
        else:
            for step in sys.argv[1:]:
                vnc_pointer.run(pointer, step)
    except (OSError, ConnectionError, ValueError, IndexError, dbus.DBusException) as error:
        print("gnome_pointer: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
