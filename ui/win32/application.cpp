// The program on a Windows desktop: the four windows, the tray icon and the
// message loop.
#include "ui/win32/application.h"

#include <windows.h>

#include <exception>
#include <optional>

#include "ui/forms.h"
#include "ui/session_recorder.h"
#include "ui/win32/platform.h"

namespace pelmo::ui::win32 {

int RunApplication(std::uint32_t seed, const std::string& recordPath) {
  try {
    Win32Platform platform;
    Forms forms(platform, seed);
    std::optional<SessionFile> recording;
    if (!recordPath.empty()) recording.emplace(recordPath, seed, forms);
    platform.Attach(forms);
    platform.HideApplicationWindow();  // no taskbar button
    return platform.RunMessageLoop();
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, error.what());
  } catch (...) {
    ShowErrorBox(nullptr, "");
  }
  return 0;
}

}  // namespace pelmo::ui::win32
