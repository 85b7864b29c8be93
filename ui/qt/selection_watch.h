#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>
#include <string_view>

namespace pelmo::ui::qt {

// Follows who owns one of the screen's manager selections (a compositing
// manager's _NET_WM_CM_S<n>, a tray's _NET_SYSTEM_TRAY_S<n>) through XFixes,
// and reports each new owner or its going, as the X server tells it.
class SelectionWatch : public QAbstractNativeEventFilter {
 public:
  // `prefix` followed by the screen's number names the selection.
  SelectionWatch(xcb_connection_t* connection, std::string_view prefix,
                 std::function<void(bool owned)> changed);
  ~SelectionWatch() override;
  SelectionWatch(const SelectionWatch&) = delete;
  SelectionWatch& operator=(const SelectionWatch&) = delete;

  bool Owned() const;  // asked of the server

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  xcb_connection_t* connection_;
  std::function<void(bool)> changed_;
  xcb_atom_t selection_ = XCB_ATOM_NONE;
  std::uint8_t selectionNotify_ = 0;  // the XFixes event's type; 0 when it is not followed
};

}  // namespace pelmo::ui::qt
