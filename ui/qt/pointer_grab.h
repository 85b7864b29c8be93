#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace pelmo::ui::qt {

// The pointer while the mascot is held: the program's own grab, for the
// buttons alone, so that the release reaches the mascot wherever it happens;
// the tick asks where the pointer is, so no motion wakes the program between
// ticks (see docs/decisions.md, "The held pointer: the buttons grabbed, the
// position asked at the tick").
class PointerGrab {
 public:
  explicit PointerGrab(xcb_connection_t* connection);
  ~PointerGrab();
  PointerGrab(const PointerGrab&) = delete;
  PointerGrab& operator=(const PointerGrab&) = delete;

  // Refused, and nothing held, while another program holds a grab.
  void Take(xcb_window_t window);
  void Release();

 private:
  xcb_connection_t* connection_;
  bool xinput_ = false;  // whether the server has XInput, through which Qt hears the buttons
  std::optional<std::uint16_t> device_;  // the pointer grabbed through XInput
  bool held_ = false;
};

}  // namespace pelmo::ui::qt
