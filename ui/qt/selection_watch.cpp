#include "ui/qt/selection_watch.h"

#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <string>

#include "ui/qt/x11.h"

namespace pelmo::ui::qt {

SelectionWatch::SelectionWatch(xcb_connection_t* connection, std::string_view prefix,
                               std::function<void(bool)> changed)
    : connection_(connection), changed_(std::move(changed)) {
  const int screen = ScreenNumber();
  selection_ = Atom(connection_, std::string(prefix) + std::to_string(screen));
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection_, &xcb_xfixes_id);
  if (xfixes == nullptr || !xfixes->present) return;
  const Reply<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
      connection_, xcb_xfixes_query_version(connection_, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
  selectionNotify_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
  xcb_xfixes_select_selection_input(connection_, Root(connection_, screen), selection_,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  xcb_flush(connection_);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

SelectionWatch::~SelectionWatch() {
  if (selectionNotify_ != 0 && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool SelectionWatch::Owned() const {
  const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
      connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
  return reply && reply->owner != XCB_NONE;
}

// Qt has its own uses for selection events, so every event goes on to it.
bool SelectionWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if (selectionNotify_ == 0 || (event->response_type & 0x7f) != selectionNotify_) return false;
  const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
  if (notify->selection != selection_) return false;
  changed_(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER &&
           notify->owner != XCB_NONE);
  return false;
}

}  // namespace pelmo::ui::qt
