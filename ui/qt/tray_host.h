#pragma once

#include <xcb/xcb.h>

#include <QDBusServiceWatcher>
#include <QObject>
#include <functional>

#include "ui/qt/selection_watch.h"

namespace pelmo::ui::qt {

// Which tray hosts run now: an XEmbed tray holds the screen's
// _NET_SYSTEM_TRAY_S<n> selection; a StatusNotifierItem host (xfce4-panel,
// swaybar, GNOME Shell's AppIndicator extension) is registered with the
// org.kde.StatusNotifierWatcher on the session bus. Each may start or stop while
// the program runs; every change is reported.
class TrayHostWatch : public QObject {
 public:
  TrayHostWatch(xcb_connection_t* connection, std::function<void()> changed);

  bool XEmbedHost() const { return tray_.Owned(); }
  bool NotifierHost() const;

 private:
  std::function<void()> changed_;
  SelectionWatch tray_;
  QDBusServiceWatcher watcher_;
};

}  // namespace pelmo::ui::qt
