#include "ui/qt/pointer.h"

#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace pelmo::ui::qt {

namespace {

constexpr std::uint32_t kButtonsOnly =
    XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE;

// The pointer that this program's presses come from.
std::optional<std::uint16_t> ClientPointer(xcb_connection_t* connection) {
  xcb_input_xi_get_client_pointer_reply_t* reply = xcb_input_xi_get_client_pointer_reply(
      connection, xcb_input_xi_get_client_pointer(connection, XCB_NONE), nullptr);
  if (reply == nullptr) return std::nullopt;
  const std::uint16_t device = reply->deviceid;
  std::free(reply);
  return device;
}

}  // namespace

PointerGrab::PointerGrab(xcb_connection_t* connection) : connection_(connection) {
  const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection_, &xcb_input_id);
  xinput_ = xinput != nullptr && xinput->present;
}

PointerGrab::~PointerGrab() {
  Release();
}

// The press has the server hold the pointer for the window already, in the
// same kind of grab (XInput's where Qt took the press through XInput); a grab of
// another kind would be refused while that hold lasts. Taking it over keeps
// the events to the window, away from the program's other windows the pointer
// may pass, and past the moment a second button is let go.
void PointerGrab::Take(xcb_window_t window) {
  if (xinput_) {
    device_ = ClientPointer(connection_);
    if (!device_) return;
    xcb_input_xi_grab_device_reply_t* reply = xcb_input_xi_grab_device_reply(
        connection_,
        xcb_input_xi_grab_device(connection_, window, XCB_CURRENT_TIME, XCB_NONE, *device_,
                                 XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC,
                                 XCB_INPUT_GRAB_OWNER_NO_OWNER, 1, &kButtonsOnly),
        nullptr);
    held_ = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return;
  }
  constexpr std::uint16_t kCoreButtons =
      XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
  xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
      connection_,
      xcb_grab_pointer(connection_, 0, window, kCoreButtons, XCB_GRAB_MODE_ASYNC,
                       XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
      nullptr);
  held_ = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(reply);
}

void PointerGrab::Release() {
  if (!std::exchange(held_, false)) return;
  if (xinput_) {
    xcb_input_xi_ungrab_device(connection_, XCB_CURRENT_TIME, *device_);
  } else {
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
  }
  xcb_flush(connection_);
}

namespace {

const xcb_screen_t* Screen(xcb_connection_t* connection, int number) {
  auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; it.rem > 0 && number > 0; --number) xcb_screen_next(&it);
  return it.rem > 0 ? it.data : nullptr;
}

// $DISPLAY names the display Qt opened unless it was given another one on the
// command line; the server's own description and root tell the two apart.
bool SameDisplay(xcb_connection_t* a, xcb_connection_t* b, xcb_window_t root) {
  const xcb_setup_t* one = xcb_get_setup(a);
  const xcb_setup_t* other = xcb_get_setup(b);
  const int length = xcb_setup_vendor_length(one);
  if (one->release_number != other->release_number || length != xcb_setup_vendor_length(other) ||
      std::memcmp(xcb_setup_vendor(one), xcb_setup_vendor(other), length) != 0)
    return false;
  for (auto it = xcb_setup_roots_iterator(one); it.rem > 0; xcb_screen_next(&it))
    if (it.data->root == root) return true;
  return false;
}

}  // namespace

PointerQuery::PointerQuery(xcb_connection_t* qt) {
  int number = 0;
  own_ = xcb_connect(nullptr, &number);
  const xcb_screen_t* screen = xcb_connection_has_error(own_) == 0 ? Screen(own_, number) : nullptr;
  if (screen != nullptr && SameDisplay(qt, own_, screen->root)) {
    root_ = screen->root;
  } else {
    xcb_disconnect(own_);
    own_ = nullptr;
  }
}

PointerQuery::~PointerQuery() {
  if (own_ != nullptr) xcb_disconnect(own_);
}

std::optional<QPoint> PointerQuery::Position() {
  if (own_ == nullptr) return std::nullopt;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(own_, xcb_query_pointer(own_, root_), nullptr);
  if (reply == nullptr) return std::nullopt;
  const QPoint at(reply->root_x, reply->root_y);
  std::free(reply);
  return at;
}

}  // namespace pelmo::ui::qt
