#include "ui/qt/tray_host.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>

namespace pelmo::ui::qt {

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

}  // namespace

TrayHostWatch::TrayHostWatch(xcb_connection_t* connection, std::function<void()> changed)
    : changed_(std::move(changed)),
      tray_(connection, "_NET_SYSTEM_TRAY_S",
            [this](bool) { QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection); }),
      watcher_(
          kWatcher, QDBusConnection::sessionBus(),
          QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration) {
  const auto report = [this] { QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection); };
  connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, report);
  connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, report);
}

// As Qt asks before it chooses its D-Bus tray icon: the watcher must have a host.
bool TrayHostWatch::NotifierHost() const {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher)) return false;
  QDBusInterface watcher(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher, bus);
  return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

}  // namespace pelmo::ui::qt
