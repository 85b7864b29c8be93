#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QFont>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/qt/selection_watch.h"

namespace pelmo::ui::qt {

// Whether a compositor draws the screen's windows from their own pixels: an X
// compositing manager holds the screen's _NET_WM_CM_S<n> selection, and under
// XWayland the Wayland compositor always does. Follows a compositing manager
// that starts or stops while the program runs, and reports each change.
class CompositingWatch {
 public:
  CompositingWatch(xcb_connection_t* connection, std::function<void()> changed);
  CompositingWatch(const CompositingWatch&) = delete;
  CompositingWatch& operator=(const CompositingWatch&) = delete;

  bool Composited() const { return xwayland_ || managed_; }

 private:
  void OnManagerChanged(bool managed);

  std::function<void()> changed_;
  std::unique_ptr<SelectionWatch> manager_;
  bool xwayland_ = false;
  bool managed_ = false;
};

// The scale variables the user set, taken before the application object exists.
// Qt's own scaling would put the sprite windows' places in logical pixels while
// the X requests that draw them are in device pixels, and the mascot would be
// drawn at one scale and walk at another; so Qt is started with its scaling off
// whatever the environment says, and the program scales the sprites itself.
// The variables go back into the environment once Qt has started, for the
// programs it opens.
class ScaleVariables {
 public:
  ScaleVariables();  // before the application object
  void Restore();    // once it exists

  std::optional<int> qtScaleFactor;
  std::optional<int> gdkScale;

 private:
  std::array<std::optional<QByteArray>, 3> saved_;
};

// The desktop's scale now: the user's variables, else the display's Xft.dpi.
int ReadDesktopScale(const ScaleVariables& variables);

// The menus and boxes follow the desktop's scale through their fonts: Qt sizes
// text by the display's Xft.dpi itself, so only a scale asked for by a variable
// makes the font larger than `base`, the font the application started with.
void FollowScaleInText(const QFont& base, const ScaleVariables& variables);

// Calls `changed` when the X resources, which hold Xft.dpi, are replaced.
class ResourceWatcher : public QAbstractNativeEventFilter {
 public:
  explicit ResourceWatcher(std::function<void()> changed);
  ~ResourceWatcher() override;
  ResourceWatcher(const ResourceWatcher&) = delete;
  ResourceWatcher& operator=(const ResourceWatcher&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void()> changed_;
  std::uint32_t root_ = 0;
};

// Why the program cannot open the X display DISPLAY names, as a line for the
// user, or nothing when a server answers there. Left to find out for itself, Qt
// ends the program with an abort (and a core dump where they are kept) and
// advises reinstalling it: what a stale DISPLAY, or a start racing the
// session's X server, would show the user.
std::optional<std::string> DisplayProblem(const char* display);

}  // namespace pelmo::ui::qt
