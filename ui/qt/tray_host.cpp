#include "ui/qt/tray_host.h"

#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <cstdlib>
#include <string>

namespace pelmo::ui::qt {

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

TrayHostWatch::TrayHostWatch(xcb_connection_t* connection, std::function<void()> changed)
    : connection_(connection),
      changed_(std::move(changed)),
      watcher_(
          kWatcher, QDBusConnection::sessionBus(),
          QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration) {
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
  std::free(host);
  auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screen && roots.rem > 0; ++i) xcb_screen_next(&roots);
  selection_ = Atom(connection_, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
  if (xfixes != nullptr && xfixes->present) {
    std::free(xcb_xfixes_query_version_reply(
        connection_, xcb_xfixes_query_version(connection_, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    selectionNotify_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    xcb_xfixes_select_selection_input(connection_, roots.data->root, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  const auto report = [this] { QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection); };
  connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, report);
  connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, report);
}

TrayHostWatch::~TrayHostWatch() {
  if (selectionNotify_ != 0 && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TrayHostWatch::XEmbedHost() const {
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
  const bool owned = reply != nullptr && reply->owner != XCB_NONE;
  std::free(reply);
  return owned;
}

// As Qt asks before it chooses its D-Bus tray icon: the watcher must have a host.
bool TrayHostWatch::NotifierHost() const {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcher)) return false;
  QDBusInterface watcher(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher, bus);
  return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

// Qt has its own uses for selection events, so every event goes on to it.
bool TrayHostWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != selectionNotify_) return false;
  if (reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event)->selection != selection_)
    return false;
  QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection);
  return false;
}

}  // namespace pelmo::ui::qt
