#include "ui/qt/stacking.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "ui/qt/x11.h"

namespace pelmo::ui::qt {

namespace {

// The frame a window manager put round `window`, or the window itself.
xcb_window_t TopLevel(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
  for (;;) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
}

std::span<const std::uint32_t> Words(const xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 32) return {};
  return {static_cast<const std::uint32_t*>(xcb_get_property_value(reply)),
          static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4};
}

}  // namespace

std::optional<xcb_window_t> LowestDock(xcb_connection_t* connection) {
  const xcb_window_t root = Root(connection);
  const std::array names = {"_NET_CLIENT_LIST_STACKING", "_NET_WM_WINDOW_TYPE",
                            "_NET_WM_WINDOW_TYPE_DOCK"};
  std::array<xcb_atom_t, names.size()> atoms{};
  std::ranges::transform(names, atoms.begin(),
                         [connection](const char* name) { return Atom(connection, name); });
  const auto [stacking, type, dock] = atoms;
  const Reply<xcb_get_property_reply_t> clients(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, stacking, XCB_ATOM_WINDOW, 0, 1 << 16),
      nullptr));
  // Asked all at once, then read from the bottom of the stack up.
  const std::span<const std::uint32_t> windows = Words(clients.get());
  std::vector<xcb_get_property_cookie_t> types;
  for (const std::uint32_t window : windows)
    types.push_back(xcb_get_property(connection, 0, window, type, XCB_ATOM_ATOM, 0, 32));
  std::optional<xcb_window_t> lowest;
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (lowest) {
      xcb_discard_reply(connection, types[i].sequence);
      continue;
    }
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, types[i], nullptr));
    if (std::ranges::count(Words(reply.get()), dock) > 0) lowest = windows[i];
  }
  if (!lowest) return std::nullopt;
  return TopLevel(connection, root, *lowest);
}

}  // namespace pelmo::ui::qt
