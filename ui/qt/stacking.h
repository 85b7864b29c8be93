#pragma once

#include <xcb/xcb.h>

#include <optional>

namespace pelmo::ui::qt {

// The top-level window (a child of the root, as a window manager frames it) of
// the lowest of the desktop's panels and docks in the stacking order; none
// where the window manager names no dock.
std::optional<xcb_window_t> LowestDock(xcb_connection_t* connection);

}  // namespace pelmo::ui::qt
