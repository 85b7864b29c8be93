#!/usr/bin/env python3
"""Small X11 probes for the end-to-end tests, on plain libX11/libXfixes through ctypes.

  xprobe.py backdrop LOG RRGGBB X Y W H
                                  a window of that colour at the bottom of the stack; every
                                  button press it receives is appended to LOG as "x y button"
  xprobe.py cursor                the current pointer image: width height xhot yhot and the
                                  number of strawberry-red pixels in it
  xprobe.py tray                  exit status 0 when a tray host owns the system tray selection
  xprobe.py free                  exit status 0 when no program holds the pointer: it can be
                                  grabbed (and is let go at once)
  xprobe.py audible RAW           seconds from the first to the last clearly audible sample of
                                  a recording (16-bit little-endian stereo at 44100 Hz)
  xprobe.py region PPM X Y W H RRGGBB
                                  of a screenshot's rectangle: how many pixels differ from the
                                  backdrop colour, how many are exact key blue, and one drawn
                                  pixel nearest the rectangle's centre ("none" if there is none)
  xprobe.py grip WINDOW [BOTTOM]   a point where a press reaches a window (inside its bounding
                                  and its input shape) in two looks a tick apart, and so are
                                  its neighbours three pixels off on
                                  each side, nearest the middle of the shape (failing that,
                                  any point the two looks share; nothing, and status 1, if
                                  there is none):
                                  where a press takes hold of the mascot whichever of two
                                  alternating frames is up, and whatever lies beneath it;
                                  with BOTTOM, only above that screen row (where a bar at the
                                  bottom of the screen, stacked over the window, ends)
  xprobe.py clickable WINDOW PPM RRGGBB
                                  compares where a window takes presses (its input shape)
                                  with where a screenshot shows anything but the backdrop
                                  colour, inside the window: the pixels that differ, and the
                                  pixels drawn
  xprobe.py ink PPM X Y W H       how many pixels of a screenshot's rectangle differ from its
                                  most common colour (the text on a menu, for instance)
  xprobe.py figure BMP            where a 24-bit picture's pixels other than key blue begin:
                                  the left and top of their bounding box
  xprobe.py replica PPM BMP X Y N RRGGBB
                                  compares a screenshot at (X, Y) with a 24-bit picture shown
                                  N times by pixel replication over a backdrop of that colour:
                                  how many pixels differ from it, and how many are key blue
  xprobe.py reach WINDOW X Y W H   what a window covers: the width and height of its shape's
                                  extents, those of the part of it that takes presses, and
                                  how many of its shape's pixels lie inside the rectangle
  xprobe.py clear PPM RRGGBB X Y W H MARGIN SEED
                                  a point of the rectangle round which a screenshot shows only
                                  the backdrop colour for MARGIN pixels on every side, drawn
                                  from a generator seeded with SEED (status 1 if none is found)
  xprobe.py compositor            exit status 0 when a compositing manager owns its selection
  xprobe.py above WINDOW OTHER    exit status 0 when WINDOW is stacked above OTHER (each taken
                                  as the child of the root it lies in, as a window manager's
                                  frame round it)
"""
import ctypes
import ctypes.util
import sys
import time


def load(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


x11 = load("X11", "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xprobe: cannot open the display")
    return display


class SetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("cursor", ctypes.c_ulong)]


class ButtonEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("root", ctypes.c_ulong), ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("x_root", ctypes.c_int),
                ("y_root", ctypes.c_int), ("state", ctypes.c_uint), ("button", ctypes.c_uint)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("button", ButtonEvent), ("pad", ctypes.c_long * 24)]


BUTTON_PRESS = 4
BUTTON_PRESS_MASK = 1 << 2
CW_BACK_PIXEL = 1 << 1
CW_OVERRIDE_REDIRECT = 1 << 9
CW_EVENT_MASK = 1 << 11


def backdrop(log_path, colour, x, y, w, h):
    """Stands in for the desktop: below every other window, and it notes the clicks it gets."""
    display = open_display()
    root = x11.XDefaultRootWindow(display)
    attributes = SetWindowAttributes()
    attributes.background_pixel = int(colour, 16)
    attributes.override_redirect = 1
    attributes.event_mask = BUTTON_PRESS_MASK
    x11.XCreateWindow.restype = ctypes.c_ulong
    x11.XCreateWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_void_p, ctypes.c_ulong,
                                  ctypes.POINTER(SetWindowAttributes)]
    window = x11.XCreateWindow(display, root, x, y, w, h, 0, 0, 1, None,
                               CW_BACK_PIXEL | CW_OVERRIDE_REDIRECT | CW_EVENT_MASK,
                               ctypes.byref(attributes))
    x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
    x11.XStoreName(display, window, b"backdrop")
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XLowerWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XMapWindow(display, window)
    x11.XLowerWindow(display, window)
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XFlush(display)
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    event = Event()
    with open(log_path, "a", buffering=1) as log:
        log.write("ready\n")
        while True:
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == BUTTON_PRESS:
                b = event.button
                log.write(f"{b.x_root} {b.y_root} {b.button}\n")


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def cursor():
    xfixes = load("Xfixes", "libXfixes.so.3")
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    image = xfixes.XFixesGetCursorImage(open_display()).contents
    red = 0
    for i in range(image.width * image.height):
        argb = image.pixels[i]
        a, r, g = (argb >> 24) & 255, (argb >> 16) & 255, (argb >> 8) & 255
        if a > 128 and r > 150 and g < 100:
            red += 1
    print(image.width, image.height, image.xhot, image.yhot, red)


def tray():
    display = open_display()
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    atom = x11.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)
    sys.exit(0 if x11.XGetSelectionOwner(display, atom) else 1)


def free():
    display = open_display()
    x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                                 ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                                 ctypes.c_ulong]
    x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    grab_success = 0
    status = x11.XGrabPointer(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
    if status == grab_success:
        x11.XUngrabPointer(display, 0)
    x11.XSync(display, 0)
    sys.exit(0 if status == grab_success else 1)


def audible(path, threshold=300):
    with open(path, "rb") as f:
        data = f.read()
    samples = memoryview(data[:len(data) // 4 * 4]).cast("h")
    loud = [i // 2 for i in range(0, len(samples), 2) if abs(samples[i]) > threshold]
    print(f"{(loud[-1] - loud[0]) / 44100:.3f}" if loud else "0")


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("xprobe: expected an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[at + 1:]


def region(path, x, y, w, h, colour):
    width, height, pixels = read_ppm(path)
    back = bytes.fromhex(colour)
    drawn = blue = 0
    best, best_distance = None, None
    cx, cy = x + w // 2, y + h // 2
    for py in range(max(y, 0), min(y + h, height)):
        for px in range(max(x, 0), min(x + w, width)):
            at = (py * width + px) * 3
            pixel = pixels[at:at + 3]
            if pixel == b"\x00\x00\xff":
                blue += 1
            if pixel != back:
                drawn += 1
                distance = abs(px - cx) + abs(py - cy)
                if best is None or distance < best_distance:
                    best, best_distance = (px, py), distance
    print(drawn, blue, f"{best[0]} {best[1]}" if best else "none")


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


SHAPE_BOUNDING = 0
SHAPE_INPUT = 2


def shape_rectangles(display, window, kind):
    """The window's shape of that kind as (x0, y0, x1, y1) rectangles on the screen,
    or None for a window that cannot be placed on it."""
    xext = load("Xext", "libXext.so.6")
    xext.XShapeGetRectangles.restype = ctypes.POINTER(XRectangle)
    xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                          ctypes.c_int, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong)]
    left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    if not x11.XTranslateCoordinates(display, window, x11.XDefaultRootWindow(display), 0, 0,
                                     ctypes.byref(left), ctypes.byref(top), ctypes.byref(child)):
        return None
    count, ordering = ctypes.c_int(), ctypes.c_int()
    rects = xext.XShapeGetRectangles(display, window, kind, ctypes.byref(count),
                                     ctypes.byref(ordering))
    return [(left.value + rects[i].x, top.value + rects[i].y,
             left.value + rects[i].x + rects[i].width, top.value + rects[i].y + rects[i].height)
            for i in range(count.value)]


def shape_on_screen(display, window, screen_width, screen_height, kind=SHAPE_BOUNDING):
    """The window's shape of that kind as a screen-sized bitmap, and the shape's extents."""
    rects = shape_rectangles(display, window, kind)
    if rects is None:
        return None, None
    covered = bytearray(screen_width * screen_height)
    extents = None
    for rx0, ry0, rx1, ry1 in rects:
        x0, y0 = max(rx0, 0), max(ry0, 0)
        x1, y1 = min(rx1, screen_width), min(ry1, screen_height)
        if x0 >= x1 or y0 >= y1:
            continue
        for row in range(y0, y1):
            covered[row * screen_width + x0:row * screen_width + x1] = b"\x01" * (x1 - x0)
        extents = (x0, y0, x1, y1) if extents is None else (
            min(extents[0], x0), min(extents[1], y0), max(extents[2], x1), max(extents[3], y1))
    return covered, extents


def clickable(window, path, colour):
    width, height, pixels = read_ppm(path)
    display = open_display()
    takes, _ = shape_on_screen(display, window, width, height, SHAPE_INPUT)
    _, extents = shape_on_screen(display, window, width, height)  # the whole window
    if takes is None or extents is None:
        sys.exit(1)
    back = bytes.fromhex(colour)
    differ = drawn = 0
    for py in range(extents[1], extents[3]):
        for px in range(extents[0], extents[2]):
            at = py * width + px
            shows = pixels[at * 3:at * 3 + 3] != back
            drawn += shows
            differ += shows != bool(takes[at])
    print(differ, drawn)


def pressable_on_screen(display, window, width, height):
    """Where a press reaches the window: inside both its bounding and its input
    shape. Under a compositor the bounding shape is the whole window, key blue
    included, and only the input shape leaves the blue out."""
    drawn, extents = shape_on_screen(display, window, width, height)
    takes, _ = shape_on_screen(display, window, width, height, SHAPE_INPUT)
    if drawn is None or takes is None:
        return None, None
    both = int.from_bytes(drawn, "little") & int.from_bytes(takes, "little")
    return both.to_bytes(len(drawn), "little"), extents


def grip(window, bottom=None):
    display = open_display()
    x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
    if bottom is not None:
        height = min(height, bottom)
    first, extents = pressable_on_screen(display, window, width, height)
    time.sleep(0.12)
    second, _ = pressable_on_screen(display, window, width, height)
    if extents is None or second is None:
        sys.exit(1)

    def held(px, py, around):
        return all(0 <= px + dx < width and 0 <= py + dy < height and
                   first[(py + dy) * width + px + dx] and second[(py + dy) * width + px + dx]
                   for dx, dy in around)

    # A point with room round it, where a moving frame cannot slip from under
    # the press; failing that, as of a mascot showing only a sliver of itself,
    # any point that both looks share.
    cx, cy = (extents[0] + extents[2]) // 2, (extents[1] + extents[3]) // 2
    for around in (((0, 0), (3, 0), (-3, 0), (0, 3), (0, -3)), ((0, 0),)):
        best = min(((abs(px - cx) + abs(py - cy), px, py)
                    for py in range(extents[1], extents[3]) for px in range(extents[0], extents[2])
                    if held(px, py, around)), default=None)
        if best:
            print(f"{best[1]} {best[2]}")
            return
    sys.exit(1)


def ink(path, x, y, w, h):
    width, height, pixels = read_ppm(path)
    counts = {}
    for py in range(max(y, 0), min(y + h, height)):
        row = (py * width) * 3
        for px in range(max(x, 0), min(x + w, width)):
            pixel = pixels[row + px * 3:row + px * 3 + 3]
            counts[pixel] = counts.get(pixel, 0) + 1
    print(sum(counts.values()) - max(counts.values(), default=0))


def read_bmp(path):
    """A bottom-up 24-bit BMP as width, height and rows of RGB bytes, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    if data[:2] != b"BM" or int.from_bytes(data[28:30], "little") != 24 or height <= 0:
        sys.exit("xprobe: expected a bottom-up 24-bit BMP")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height):
        row = offset + (height - 1 - y) * stride
        rows.append(b"".join(data[row + x * 3:row + x * 3 + 3][::-1] for x in range(width)))
    return width, height, rows


def figure(path):
    width, height, rows = read_bmp(path)
    left, top = width, height
    for y in range(height):
        for x in range(width):
            if rows[y][x * 3:x * 3 + 3] != b"\x00\x00\xff":
                left, top = min(left, x), min(top, y)
    print(left, top)


def replica(ppm, bmp, x, y, n, colour):
    width, height, pixels = read_ppm(ppm)
    w, h, rows = read_bmp(bmp)
    back = bytes.fromhex(colour)
    wrong = blue = 0
    for py in range(h * n):
        for px in range(w * n):
            sx, sy = x + px, y + py
            if not (0 <= sx < width and 0 <= sy < height):
                wrong += 1
                continue
            at = (sy * width + sx) * 3
            seen = pixels[at:at + 3]
            expected = rows[py // n][px // n * 3:px // n * 3 + 3]
            if expected == b"\x00\x00\xff":
                expected = back
            wrong += seen != expected
            blue += seen == b"\x00\x00\xff"
    print(wrong, blue)


def reach(window, x, y, w, h):
    display = open_display()
    shown = shape_rectangles(display, window, SHAPE_BOUNDING)
    takes = shape_rectangles(display, window, SHAPE_INPUT)
    if shown is None or takes is None:
        sys.exit(1)
    both = [(max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))
            for a in shown for b in takes]
    both = [r for r in both if r[0] < r[2] and r[1] < r[3]]

    def size(rects):
        if not rects:
            return "0 0"
        return (f"{max(r[2] for r in rects) - min(r[0] for r in rects)} "
                f"{max(r[3] for r in rects) - min(r[1] for r in rects)}")

    # The rectangles of a shape do not overlap, so their clipped areas add up.
    inside = sum(max(0, min(r[2], x + w) - max(r[0], x)) * max(0, min(r[3], y + h) - max(r[1], y))
                 for r in shown)
    print(size(shown), size(both), inside)


def clear(path, colour, x, y, w, h, margin, seed):
    import random
    width, height, pixels = read_ppm(path)
    back = bytes.fromhex(colour)
    pick = random.Random(seed)
    x0, y0 = max(x, 0) + margin, max(y, 0) + margin
    x1, y1 = min(x + w, width) - margin - 1, min(y + h, height) - margin - 1
    if x0 > x1 or y0 > y1:
        sys.exit(1)

    def bare(px, py):
        # Every third pixel: a sprite is far wider than that.
        return all(pixels[(qy * width + qx) * 3:(qy * width + qx) * 3 + 3] == back
                   for qy in range(py - margin, py + margin + 1, 3)
                   for qx in range(px - margin, px + margin + 1, 3))

    for _ in range(300):
        px, py = pick.randint(x0, x1), pick.randint(y0, y1)
        if bare(px, py):
            print(px, py)
            return
    sys.exit(1)


def compositor():
    display = open_display()
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    atom = x11.XInternAtom(display, b"_NET_WM_CM_S0", 0)
    sys.exit(0 if x11.XGetSelectionOwner(display, atom) else 1)


def top_level(display, window):
    """The child of the root that holds the window, and the root's children, bottom first."""
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    while True:
        if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                              ctypes.byref(children), ctypes.byref(count)):
            sys.exit(2)
        if parent.value == root.value:
            break
        window = parent.value
    x11.XQueryTree(display, root.value, ctypes.byref(root), ctypes.byref(parent),
                   ctypes.byref(children), ctypes.byref(count))
    return window, [children[i] for i in range(count.value)]


def above(window, other):
    display = open_display()
    window, stack = top_level(display, window)
    other, _ = top_level(display, other)
    sys.exit(0 if stack.index(window) > stack.index(other) else 1)


def main(argv):
    if len(argv) == 7 and argv[0] == "backdrop":
        backdrop(argv[1], argv[2], *map(int, argv[3:7]))
    elif argv == ["cursor"]:
        cursor()
    elif argv == ["tray"]:
        tray()
    elif argv == ["free"]:
        free()
    elif len(argv) == 2 and argv[0] == "audible":
        audible(argv[1])
    elif len(argv) == 6 and argv[0] == "ink":
        ink(argv[1], *map(int, argv[2:6]))
    elif len(argv) == 4 and argv[0] == "clickable":
        clickable(int(argv[1], 0), argv[2], argv[3])
    elif len(argv) == 2 and argv[0] == "figure":
        figure(argv[1])
    elif len(argv) == 7 and argv[0] == "replica":
        replica(argv[1], argv[2], *map(int, argv[3:6]), argv[6])
    elif len(argv) in (2, 3) and argv[0] == "grip":
        grip(int(argv[1], 0), *map(int, argv[2:]))
    elif len(argv) == 7 and argv[0] == "region":
        region(argv[1], *map(int, argv[2:6]), argv[6])
    elif len(argv) == 6 and argv[0] == "reach":
        reach(int(argv[1], 0), *map(int, argv[2:6]))
    elif len(argv) == 9 and argv[0] == "clear":
        clear(argv[1], argv[2], *map(int, argv[3:9]))
    elif argv == ["compositor"]:
        compositor()
    elif len(argv) == 3 and argv[0] == "above":
        above(int(argv[1], 0), int(argv[2], 0))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
