#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace pelmo::ui::qt {

// xcb hands out its replies in memory the caller frees.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// XCB_ATOM_NONE when the server cannot be asked.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name);

// The screen the program was started on, as $DISPLAY names it, and its root.
int ScreenNumber();
xcb_window_t Root(xcb_connection_t* connection, int screen = ScreenNumber());

}  // namespace pelmo::ui::qt
