#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/geometry.h"
#include "ui/menus.h"

namespace pelmo::ui {

// One thing that happened on the desktop, as a front-end hands it to Forms.
// Positions are in device pixels: the scale is Forms' business.
struct Input {
  enum class Kind {
    Tick,               // Timer1 fired
    MascotPress,        // a button went down on the mascot
    MascotRelease,      // a button went up on the mascot, or its hold was taken away
    MascotDoubleClick,  // the second press of a left double-click, instead of its press
    FoodPress,          // any button on the food
    FoodMoved,          // the carried food's window is now at `at`
    Menu,               // `item` was chosen from a popup menu
    Tray,               // a notification `trayCode` from the status icon
    Minimize,           // the application was minimized
    Restore,            // and restored
    DesktopChanged,     // the work area, the screens or the scale may have changed
  };

  Kind kind = Kind::Tick;
  engine::MouseButton button = engine::MouseButton::Left;
  engine::Point at;
  MenuItem item = MenuItem::None;
  std::int32_t trayCode = 0;

  static Input Of(Kind kind) {
    Input input;
    input.kind = kind;
    return input;
  }
  static Input Press(engine::MouseButton button) {
    Input input = Of(Kind::MascotPress);
    input.button = button;
    return input;
  }
  static Input FoodAt(engine::Point at) {
    Input input = Of(Kind::FoodMoved);
    input.at = at;
    return input;
  }
  static Input Chosen(MenuItem item) {
    Input input = Of(Kind::Menu);
    input.item = item;
    return input;
  }
  static Input TrayNotify(std::int32_t code) {
    Input input = Of(Kind::Tray);
    input.trayCode = code;
    return input;
  }
};

}  // namespace pelmo::ui
