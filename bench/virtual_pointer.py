#!/usr/bin/env python3
"""Plays the pointer into a wlroots compositor (sway) through its virtual-pointer
protocol, with no screen capture running: a VNC server would copy every frame
and cost the compositor as much as what is measured.

    virtual_pointer.py WIDTH HEIGHT < STEPS

Steps, one a line: move X Y | down | up | sleep SECONDS | ack (answers "ack"
once everything before it has been handled). One process is one pointer device
for as long as it runs: a hold lasts across the steps of any number of lines.
Speaks the Wayland wire protocol itself: the protocol's client library is not
installed where the compositor is.
"""
import os
import socket
import struct
import sys
import time


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.next_id = 2
        self.buffer = b""

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, payload=b""):
        self.sock.sendall(struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode) + payload)

    def events(self):
        """Reads until a sync's callback (object `done`) fires; yields the rest."""
        done = self.new_id()
        self.send(1, 0, struct.pack("<I", done))  # wl_display.sync
        while True:
            while len(self.buffer) < 8:
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise ConnectionError("the compositor closed the connection")
                self.buffer += chunk
            obj, word = struct.unpack("<II", self.buffer[:8])
            size = word >> 16
            while len(self.buffer) < size:
                self.buffer += self.sock.recv(65536)
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if obj == done:
                return
            if obj == 1 and word & 0xFFFF == 0:
                raise ConnectionError("protocol error: %r" % body)
            yield obj, word & 0xFFFF, body


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    wl = Connection()
    registry = wl.new_id()
    wl.send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
    manager = None
    for obj, opcode, body in wl.events():
        if obj == registry and opcode == 0:
            name, length = struct.unpack("<II", body[:8])
            interface = body[8:8 + length - 1].decode()
            if interface == "zwlr_virtual_pointer_manager_v1":
                manager = wl.new_id()
                wl.send(registry, 0, struct.pack("<I", name) + string(interface) +
                        struct.pack("<II", 1, manager))
    if manager is None:
        sys.exit("virtual_pointer: the compositor offers no virtual pointer")
    pointer = wl.new_id()
    wl.send(manager, 0, struct.pack("<II", 0, pointer))  # no seat: the default one
    start = time.monotonic()

    def now():
        return int((time.monotonic() - start) * 1000) & 0xFFFFFFFF

    for line in sys.stdin:
        step = line.split()
        if not step:
            continue
        if step[0] == "move":
            x, y = max(0, int(step[1])), max(0, int(step[2]))
            wl.send(pointer, 1, struct.pack("<IIIII", now(), x, y, width, height))
        elif step[0] in ("down", "up"):
            wl.send(pointer, 2, struct.pack("<III", now(), 0x110, step[0] == "down"))
        elif step[0] == "sleep":
            time.sleep(float(step[1]))
            continue
        elif step[0] == "ack":
            list(wl.events())
            print("ack", flush=True)
            continue
        wl.send(pointer, 4)  # frame
    list(wl.events())  # everything sent has been handled


if __name__ == "__main__":
    main()
