#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <memory>

#include "ui/qt/selection_watch.h"

namespace pelmo::ui::qt {

// Whether a compositor draws the screen's windows from their own pixels: an X
// compositing manager holds the screen's _NET_WM_CM_S<n> selection, and under
// XWayland the Wayland compositor always does. Follows a compositing manager
// that starts or stops while the program runs, and reports each change.
class CompositingWatch {
 public:
  CompositingWatch(xcb_connection_t* connection, std::function<void()> changed);
  CompositingWatch(const CompositingWatch&) = delete;
  CompositingWatch& operator=(const CompositingWatch&) = delete;

  bool Composited() const { return xwayland_ || managed_; }

 private:
  void OnManagerChanged(bool managed);

  std::function<void()> changed_;
  std::unique_ptr<SelectionWatch> manager_;
  bool xwayland_ = false;
  bool managed_ = false;
};

}  // namespace pelmo::ui::qt
