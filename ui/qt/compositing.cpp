#include "ui/qt/compositing.h"

#include <QCoreApplication>
#include <cstdlib>
#include <string>

namespace pelmo::ui::qt {

namespace {

bool HasExtension(xcb_connection_t* connection, const std::string& name) {
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
      connection,
      xcb_query_extension(connection, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr);
  const bool present = reply != nullptr && reply->present;
  std::free(reply);
  return present;
}

}  // namespace

CompositingWatch::CompositingWatch(xcb_connection_t* connection, std::function<void()> changed)
    : changed_(std::move(changed)),
      manager_(std::make_unique<SelectionWatch>(
          connection, "_NET_WM_CM_S", [this](bool managed) { OnManagerChanged(managed); })) {
  xwayland_ = HasExtension(connection, "XWAYLAND");
  // Asked after the selection is followed, so a change in between is not missed.
  managed_ = manager_->Owned();
}

void CompositingWatch::OnManagerChanged(bool managed) {
  if (managed == managed_) return;
  const bool before = Composited();
  managed_ = managed;
  // Reported once Qt is done with the event: the windows are made anew.
  if (Composited() != before)
    QMetaObject::invokeMethod(QCoreApplication::instance(), changed_, Qt::QueuedConnection);
}

}  // namespace pelmo::ui::qt
