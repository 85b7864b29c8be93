#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/platform.h"

namespace pelmo::ui::null {

// A desktop that is only values: the simulator, the Forms tests and the
// benches run the program's wiring on it. The caller sets the pointer, the
// work area and the scale (device pixels), and reads back what was asked.
class NullPlatform : public Platform {
 public:
  engine::Point pointer;
  engine::WorkArea workArea;
  int scale = 1;

  // Run inside each modal call (menu, box, carrying the food), as a desktop's
  // modal loop would go on delivering ticks.
  std::function<void()> duringModal;

  // Every call since the caller last cleared them, as text ("PlayCue SND_BAR",
  // "Present Form1", "ShowError ..."), and every presentation with its window.
  std::vector<std::string> calls;
  std::vector<std::pair<WindowId, Presentation>> presented;
  int pointerReads = 0;  // each one a round trip to a real display server

  std::size_t Count(std::string_view prefix) const;
  void Clear();

  engine::Point CursorPos() override;
  engine::WorkArea GetWorkArea() override { return workArea; }
  int ScaleFactor() override { return scale; }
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
  void Modal(std::string call);
};

}  // namespace pelmo::ui::null
