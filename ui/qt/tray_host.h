#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>

namespace pelmo::ui::qt {

// Which tray hosts run now: an XEmbed tray holds the screen's
// _NET_SYSTEM_TRAY_S<n> selection; a StatusNotifierItem host (xfce4-panel,
// swaybar, GNOME Shell's AppIndicator extension) is registered with the
// org.kde.StatusNotifierWatcher on the session bus. Each may start or stop while
// the program runs; every change is reported.
class TrayHostWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  TrayHostWatch(xcb_connection_t* connection, std::function<void()> changed);
  ~TrayHostWatch() override;

  bool XEmbedHost() const;
  bool NotifierHost() const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  xcb_connection_t* connection_;
  std::function<void()> changed_;
  xcb_atom_t selection_ = XCB_ATOM_NONE;
  std::uint8_t selectionNotify_ = 0;  // the XFixes event's type; 0 when it is not followed
  QDBusServiceWatcher watcher_;
};

}  // namespace pelmo::ui::qt
