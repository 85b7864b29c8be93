#pragma once

#include <QCursor>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>
#include <array>
#include <memory>

#include "ui/forms.h"
#include "ui/platform.h"
#include "ui/qt/desktop.h"
#include "ui/qt/menu.h"
#include "ui/qt/message_box.h"
#include "ui/qt/pointer.h"
#include "ui/qt/session_signals.h"
#include "ui/qt/sound.h"
#include "ui/qt/tray.h"
#include "ui/qt/window.h"

namespace pelmo::ui::qt {

// The Platform on an X11 desktop (or XWayland) through xcb and Qt 6 widgets.
//
// Implements:
// - sprite windows: by the bounding shape on a bare X server, 32-bit ARGB with
//   an input shape under a compositor, switching when compositing starts or stops;
//   stacked below the desktop's docks when mapped;
// - the held mascot and the carried food: a pointer grab, and every hold ending
//   when a window hides or a menu, box or the program's end takes the pointer;
// - the strawberry cursor at the desktop's scale (Xft.dpi, QT_SCALE_FACTOR ...);
// - the tray icon on XEmbed and StatusNotifierItem hosts (with an exported
//   menu), a stand-in status window while no host is there;
// - cues to PulseAudio through libpulse; menus and boxes as Qt widgets;
// - work area and scale changes, and the session's end as Exit.
// Lacks:
// - a taskbar button to hide (the sprite windows bypass the window manager);
// - a minimized state: the mascot is put away from its own menu or the tray;
// - a second kind of tray host in one run (Qt picks D-Bus or XEmbed once);
// - a scale per monitor: the primary screen's holds for every window.
//
// The Platform It holds no behaviour:
// it shows what Forms presents and hands Qt's events to Forms as Inputs.
// Qt's scaling is off, so everything it reports and takes is in device pixels.
class QtPlatform : public Platform {
 public:
  explicit QtPlatform(const ScaleVariables& variables);
  ~QtPlatform() override;

  // Connects the windows, the tray, the timer and the screen to `forms`, which
  // must outlive this object, and starts it.
  void Attach(Forms& forms);

  engine::Point CursorPos() override;
  engine::WorkArea GetWorkArea() override;
  int ScaleFactor() override { return scale_; }
  void Present(WindowId window, const Presentation& presentation) override;
  void PlayCue(std::string_view name) override;
  void StopCue() override;
  void SetDragCursor() override;
  void CaptureMouse() override;
  void ReleaseMouse() override;
  void HideApplicationWindow() override;
  void PopupMenu(engine::PopupMenu menu, engine::Point at) override;
  void MoveFoodFormWithPointer() override;
  void ShowMessage(std::string_view text, std::string_view caption) override;
  void ShowError(std::string_view text) override;
  void OpenUrl(std::string_view url) override;
  void RemoveTrayIcon() override;
  void Quit() override;

 private:
  SpriteWindow& Window(WindowId id) { return *windows_[static_cast<std::size_t>(id)]; }
  void WatchWorkArea();
  void FollowCompositing();
  static QRect PointerArea();
  QPoint DevicePointer();  // where the pointer is, in screen pixels
  void WatchScale();
  void OnDesktopChanged(bool workAreaChanged);
  bool Rescale();  // whether the scale changed
  QCursor ScaledDragCursor() const;
  void EndHolds();
  void Handle(const Input& input);
  void Wake(std::optional<std::int64_t> after);

  Forms* forms_ = nullptr;
  std::unique_ptr<CompositingWatch> compositing_;
  std::unique_ptr<PointerGrab> grab_;  // the pointer while the mascot is held
  std::unique_ptr<PointerQuery> pointer_;
  ScaleVariables variables_;
  int scale_ = 1;
  QFont baseFont_;
  std::unique_ptr<ResourceWatcher> resources_;
  std::array<std::unique_ptr<SpriteWindow>, 4> windows_;
  QIcon icon_;
  QPixmap dragPixmap_;
  QCursor dragCursor_;
  bool dragCursorShown_ = false;
  QTimer timer_;  // single-shot, set for the next tick Forms wants to run
  QElapsedTimer clock_;
  PopupMenus menus_;
  MessageBox messages_;
  CuePlayer sound_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<SessionSignals> sessionEnd_;
};

}  // namespace pelmo::ui::qt
