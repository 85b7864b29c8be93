#include "ui/qt/surface_argb.h"

#include <xcb/shape.h>

#include <QRegion>

#include <string_view>
#include <utility>

#include "ui/qt/x11.h"

namespace pelmo::ui::qt {

namespace {

// Farther than this from the window, the pointer cannot come over it and press
// before the next tick has brought the input shape up to date.
constexpr int kPressReach = 64;
// Longer than a tick: a window that moves on every tick never waits this long.
constexpr int kStoppedMs = 150;
// Held on wlroots, round the pointer: as far as a quick hand throws it in a
// tick, the suites' pointer jumping across most of a small screen included.
constexpr int kHeldMargin = 640;

// Whether the desktop's window manager is the one wlroots runs for XWayland.
bool WlrootsDesktop(xcb_connection_t* c) {
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  const xcb_atom_t name = Atom(c, "_NET_WM_NAME");
  const Reply<xcb_get_property_reply_t> wm(xcb_get_property_reply(
      c, xcb_get_property(c, 0, Root(c), check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!wm || xcb_get_property_value_length(wm.get()) != sizeof(xcb_window_t)) return false;
  const xcb_window_t window = *static_cast<xcb_window_t*>(xcb_get_property_value(wm.get()));
  const Reply<xcb_get_property_reply_t> named(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr));
  if (!named) return false;
  const std::string_view text(static_cast<const char*>(xcb_get_property_value(named.get())),
                              static_cast<std::size_t>(xcb_get_property_value_length(named.get())));
  return text == "wlroots wm";
}

}  // namespace

// Where the window is not drawn, as when it grows, the server fills it with a
// fully transparent background.
ArgbSurface::ArgbSurface(SurfaceTarget target, std::function<QPoint()> pointer)
    : target_(target), pointer_(std::move(pointer)) {
  const std::uint32_t transparent = 0;
  xcb_change_window_attributes(target_.connection, target_.window, XCB_CW_BACK_PIXEL, &transparent);
  stopped_.setSingleShot(true);
  stopped_.setInterval(kStoppedMs);
  QObject::connect(&stopped_, &QTimer::timeout, &stopped_, [this] { ApplyWaitingShape(); });
}

void ArgbSurface::Draw(const ServerFrame& frame, QRect sprite) {
  xcb_connection_t* c = target_.connection;
  // Only where the frames of this size have non-blue pixels is shown, for an
  // older XWayland gives the whole window the clicks; the part only grows (see
  // docs/decisions.md, "Under a compositor: the window is the sprite's non-blue
  // rectangle").
  if (frame.size != reachSize_) {
    reach_ = frame.extents;
    reachSize_ = frame.size;
  } else {
    reach_ |= frame.extents;
  }
  const QRect shown(sprite.topLeft() + reach_.topLeft(), reach_.size());
  // The margin is round the pointer and the sprite, which trails it by as far
  // as the hand has outrun it. It moves only once the pointer is near its edge
  // or the sprite out of it: a window that moves or changes its size has the
  // compositor repaint all of it.
  QRect window = shown;
  if (held_) {
    const QPoint p = pointer_();
    constexpr int guard = kHeldMargin / 4;
    if (span_.isEmpty() || !span_.adjusted(guard, guard, -guard, -guard).contains(p) ||
        !span_.contains(shown)) {
      const QPoint middle = (p + shown.center()) / 2;
      span_ = QRect(middle - QPoint(kHeldMargin, kHeldMargin), QSize(2, 2) * kHeldMargin);
    }
    window = (span_ & *held_) | shown;
  }
  const QPoint at = shown.topLeft() - window.topLeft();
  SetInputShape(held_ ? nullptr : &frame, at - reach_.topLeft(), window);
  const QPoint was = window_.topLeft();
  if (window != window_) Place(window);
  if (held_) {
    // The window outlives the sprite's moves: what the old sprite covered and
    // the new one does not goes back to the transparent background. The new
    // frame covers the rest, so nothing shows through in between. A window
    // that only moved took its pixels along.
    const QRegion uncovered = redraw_ ? QRegion(QRect(QPoint(), window_.size()))
                                      : QRegion(shown_.translated(-was)) - QRect(at, shown.size());
    for (const QRect& r : uncovered)
      xcb_clear_area(c, 0, target_.window, static_cast<std::int16_t>(r.x()),
                     static_cast<std::int16_t>(r.y()), static_cast<std::uint16_t>(r.width()),
                     static_cast<std::uint16_t>(r.height()));
  }
  xcb_copy_area(c, frame.pixmap, target_.window, target_.gc, static_cast<std::int16_t>(reach_.x()),
                static_cast<std::int16_t>(reach_.y()), static_cast<std::int16_t>(at.x()),
                static_cast<std::int16_t>(at.y()), static_cast<std::uint16_t>(shown.width()),
                static_cast<std::uint16_t>(shown.height()));
  shown_ = shown;
  redraw_ = false;
}

// Asked on every hold: the window manager may have been replaced since.
void ArgbSurface::Hold(QRect area) {
  if (WlrootsDesktop(target_.connection)) held_ = area;
}

void ArgbSurface::Release() {
  held_.reset();
  span_ = QRect();
}

void ArgbSurface::Place(QRect window) {
  if (window.size() != window_.size()) redraw_ = true;
  const std::uint32_t values[] = {
      static_cast<std::uint32_t>(window.x()), static_cast<std::uint32_t>(window.y()),
      static_cast<std::uint32_t>(window.width()), static_cast<std::uint32_t>(window.height())};
  xcb_configure_window(target_.connection, target_.window,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  window_ = window;
}

// Only when it changes: a new input shape makes the server work out anew which
// window is under the pointer. `window` is where the window goes.
void ArgbSurface::SetInputShape(const ServerFrame* frame, QPoint at, QRect window) {
  if (frame == nullptr) {
    ForgetWaitingShape();
    if (fullInput_) return;
    xcb_shape_mask(target_.connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, target_.window, 0, 0,
                   XCB_PIXMAP_NONE);
    fullInput_ = true;
    inputFrame_ = 0;
    return;
  }
  if (!fullInput_ && frame->id == inputFrame_ && at == inputAt_) {
    ForgetWaitingShape();
    return;
  }
  const bool moving = window != window_;
  const QRect reach = window.adjusted(-kPressReach, -kPressReach, kPressReach, kPressReach);
  // A full input shape would take the presses on the blue: it never waits.
  if (moving && !fullInput_ && !reach.contains(pointer_())) {
    waitingShape_.assign(frame->shape.begin(), frame->shape.end());
    waitingFrame_ = frame->id;
    waitingAt_ = at;
    stopped_.start();
    return;
  }
  ApplyInputShape(frame->shape, frame->id, at);
}

void ArgbSurface::ApplyInputShape(const std::vector<xcb_rectangle_t>& shape, std::uint64_t frame,
                                  QPoint at) {
  xcb_shape_rectangles(target_.connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                       XCB_CLIP_ORDERING_YX_BANDED, target_.window,
                       static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
                       static_cast<std::uint32_t>(shape.size()), shape.data());
  fullInput_ = false;
  inputFrame_ = frame;
  inputAt_ = at;
  ForgetWaitingShape();
}

// A shape that was waiting is out of date once another is in place.
void ArgbSurface::ForgetWaitingShape() {
  waitingFrame_ = 0;
  stopped_.stop();
}

// The window has stopped with a shape still waiting: it is put in place now,
// outside any tick, so it goes to the server at once.
void ArgbSurface::ApplyWaitingShape() {
  if (waitingFrame_ == 0) return;
  ApplyInputShape(waitingShape_, waitingFrame_, waitingAt_);
  xcb_flush(target_.connection);
}

}  // namespace pelmo::ui::qt
