#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "ui/qt/surface.h"

namespace pelmo::ui::qt {

// The surface where a compositor draws the windows from their own pixels, as
// XWayland and X compositing managers do. Such a compositor may show a window's
// whole rectangle whatever its bounding shape says, so the window has a 32-bit
// visual instead: the key blue is stored fully transparent, everything else
// fully opaque, and the input shape alone lets clicks on the blue through.
//
// The window is the rectangle of the sprite's non-blue pixels and every frame
// covers all of it, so nothing of an earlier frame can stay behind, and what
// the compositor repaints per tick is the sprite and no more.
//
// Held, the window stays the sprite's where the compositor keeps the pointer
// with the pressed surface; on wlroots it spans a margin round the pointer,
// with a full input shape (see docs/decisions.md, "A held mascot under
// XWayland: a margin on wlroots, nothing elsewhere").
//
// Each new input shape has the compositor take the window anew, so a walking
// window's new shape waits while the pointer is out of its reach (see
// docs/decisions.md, "A walking window's input shape waits").
class ArgbSurface : public Surface {
 public:
  // `pointer` says where the pointer is, in screen pixels.
  ArgbSurface(SurfaceTarget target, std::function<QPoint()> pointer);

  void Draw(const ServerFrame& frame, QRect sprite) override;
  void Hold(QRect area) override;
  void Release() override;

 private:
  void Place(QRect window);
  void SetInputShape(const ServerFrame* frame, QPoint at, QRect window);
  void ApplyInputShape(const std::vector<xcb_rectangle_t>& shape, std::uint64_t frame, QPoint at);
  void ApplyWaitingShape();
  void ForgetWaitingShape();

  SurfaceTarget target_;
  std::optional<QRect> held_;  // the area the pointer may roam in, where it is spanned
  QRect span_;                 // round where the pointer was, while held
  QRect window_;               // where the window is, on the screen
  QRect reach_;                // of the frames of this size: where they have non-blue pixels
  QSize reachSize_;
  QRect shown_;                   // where the sprite's non-blue extents were last drawn
  bool redraw_ = true;            // the window's pixels are to be drawn afresh
  std::uint64_t inputFrame_ = 0;  // whose shape the input shape is, and where; 0 for none
  QPoint inputAt_;
  bool fullInput_ = true;  // as a new window has it
  std::function<QPoint()> pointer_;
  // The input shape that waits, for the frame `waitingFrame_` (0 for none).
  std::vector<xcb_rectangle_t> waitingShape_;
  std::uint64_t waitingFrame_ = 0;
  QPoint waitingAt_;
  QTimer stopped_;  // fires once the window has not moved for longer than a tick
};

}  // namespace pelmo::ui::qt
