// Two ways for a held mascot to know where the pointer is, each as a program
// of its own so that the desktop's cost of each can be read apart:
//
//   held_pointer query     grabs the pointer for its buttons alone and asks
//                          the server where the pointer is once every 100 ms
//                          tick, as Pelmo does
//   held_pointer events    grabs it for its motion as well and reads, once a
//                          tick, the motion the grab has sent since, keeping
//                          the last position; nothing wakes it in between
//   held_pointer bare      grabs it for its buttons and ticks, knowing nothing
//                          of the pointer: what the other two cost beyond it
//                          is the cost of following the pointer
//   held_pointer drive HZ  moves the pointer round a circle HZ times a second,
//                          as a mouse reports its motion
//
// bench/measure-held-pointer.sh runs them on one private X server and reads
// the CPU time of each and of the server. On SIGTERM a program says how many
// ticks it ran and how many positions it read, and ends.
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

constexpr long kSecondNs = 1'000'000'000;
constexpr long kTickNs = 100'000'000;

volatile std::sig_atomic_t stopping = 0;

void Stop(int) {
  stopping = 1;
}

void Add(timespec& at, long ns) {
  at.tv_nsec += ns;
  while (at.tv_nsec >= kSecondNs) {
    at.tv_nsec -= kSecondNs;
    ++at.tv_sec;
  }
}

// Sleeps to the next beat of a clock that started at `next`.
void Beat(timespec& next, long ns) {
  Add(next, ns);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR && !stopping) {
  }
}

struct Display {
  xcb_connection_t* connection;
  const xcb_screen_t* screen;
};

Display Open(const char* program) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "%s: cannot open the X display\n", program);
    std::exit(1);
  }
  return {connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data};
}

int Drive(const Display& display, long hz) {
  const long period = kSecondNs / hz;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  // Once round every 10 s, as the desktop bench's pointer goes.
  for (long step = 0; !stopping && !xcb_connection_has_error(display.connection); ++step) {
    Beat(next, period);
    const double angle = 2 * M_PI * static_cast<double>(step) / static_cast<double>(10 * hz);
    xcb_warp_pointer(display.connection, XCB_NONE, display.screen->root, 0, 0, 0, 0,
                     static_cast<std::int16_t>(640 + 300 * std::cos(angle)),
                     static_cast<std::int16_t>(400 + 250 * std::sin(angle)));
    xcb_flush(display.connection);
  }
  return 0;
}

enum class Way { Bare, Query, Events };

std::uint8_t XInputOpcode(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection, &xcb_input_id);
  if (xinput == nullptr || !xinput->present) {
    std::fprintf(stderr, "held_pointer: the X server has no XInput\n");
    std::exit(1);
  }
  // The server answers XInput 2 requests only from a client that said which
  // version it speaks.
  std::free(xcb_input_xi_query_version_reply(
      connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
  return xinput->major_opcode;
}

// The grab Pelmo takes while the mascot is held, for a window of its own: an
// XInput grab of the client's pointer, for the buttons, or for motion as well.
void Grab(const Display& display, Way way) {
  xcb_connection_t* c = display.connection;
  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t attributes[] = {display.screen->black_pixel, 1};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, display.screen->root, 0, 0, 8, 8, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, display.screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, attributes);
  xcb_map_window(c, window);
  // The server picks a client's pointer the first time the client needs one,
  // as Pelmo's toolkit has by the time the mascot is held; until then the
  // client has none.
  std::free(xcb_query_pointer_reply(c, xcb_query_pointer(c, display.screen->root), nullptr));
  xcb_input_xi_get_client_pointer_reply_t* pointer = xcb_input_xi_get_client_pointer_reply(
      c, xcb_input_xi_get_client_pointer(c, XCB_NONE), nullptr);
  std::uint32_t mask =
      XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE;
  if (way == Way::Events) mask |= XCB_INPUT_XI_EVENT_MASK_MOTION;
  xcb_input_xi_grab_device_reply_t* grab =
      pointer == nullptr
          ? nullptr
          : xcb_input_xi_grab_device_reply(
                c,
                xcb_input_xi_grab_device(c, window, XCB_CURRENT_TIME, XCB_NONE, pointer->deviceid,
                                         XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC,
                                         XCB_INPUT_GRAB_OWNER_NO_OWNER, 1, &mask),
                nullptr);
  const bool held = grab != nullptr && grab->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(pointer);
  std::free(grab);
  if (!held) {
    std::fprintf(stderr, "held_pointer: the pointer could not be grabbed\n");
    std::exit(1);
  }
}

// The motion events the server has sent since the last tick, read without
// waiting; returns how many there were.
long Drain(xcb_connection_t* c, std::uint8_t opcode, std::int32_t& x, std::int32_t& y) {
  long read = 0;
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == opcode &&
        generic->event_type == XCB_INPUT_MOTION) {
      const auto* motion = reinterpret_cast<const xcb_input_motion_event_t*>(event);
      x = motion->root_x >> 16;
      y = motion->root_y >> 16;
      ++read;
    }
    std::free(event);
  }
  return read;
}

int Follow(const Display& display, Way way) {
  xcb_connection_t* c = display.connection;
  const std::uint8_t opcode = XInputOpcode(c);
  Grab(display, way);
  long ticks = 0;
  long positions = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  while (!stopping && !xcb_connection_has_error(c)) {
    Beat(next, kTickNs);
    ++ticks;
    if (way == Way::Query) {
      xcb_query_pointer_reply_t* reply =
          xcb_query_pointer_reply(c, xcb_query_pointer(c, display.screen->root), nullptr);
      if (reply != nullptr) {
        x = reply->root_x;
        y = reply->root_y;
        ++positions;
      }
      std::free(reply);
    } else if (way == Way::Events) {
      positions += Drain(c, opcode, x, y);
    }
  }
  std::printf("%ld ticks, %ld positions read, the last (%d, %d)\n", ticks, positions, x, y);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  if (mode == "drive" && argc > 2 && std::atol(argv[2]) > 0)
    return Drive(Open("held_pointer"), std::atol(argv[2]));
  if (mode == "query") return Follow(Open("held_pointer"), Way::Query);
  if (mode == "events") return Follow(Open("held_pointer"), Way::Events);
  if (mode == "bare") return Follow(Open("held_pointer"), Way::Bare);
  std::fprintf(stderr, "usage: held_pointer query|events|bare|drive HZ\n");
  return 2;
}
