// The least a desktop mascot with a 100 ms tick can cost: a program that wakes
// ten times a second and moves a one-pixel window, drawing nothing. The desktop
// bench runs it beside oneko and Pelmo, so that what is left of Pelmo's cost
// above it is what the mascot's drawing costs, and a target below it is known
// to be out of reach for any program that ticks at that rate.
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

constexpr long kTickNs = 100'000'000;
constexpr long kSecondNs = 1'000'000'000;

void AddTick(timespec& at) {
  at.tv_nsec += kTickNs;
  if (at.tv_nsec >= kSecondNs) {
    at.tv_nsec -= kSecondNs;
    ++at.tv_sec;
  }
}

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "tick_floor: cannot open the X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const std::uint32_t attributes[] = {screen->black_pixel, 1};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, attributes);
  xcb_map_window(connection, window);
  xcb_flush(connection);

  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (std::uint32_t tick = 0; !xcb_connection_has_error(connection); ++tick) {
    AddTick(next);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
    }
    const std::uint32_t at[] = {tick % 1000, 0};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    xcb_flush(connection);
  }
  return 0;
}
