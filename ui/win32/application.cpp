// The program on a Windows desktop: the four windows, the tray icon and the
// message loop.
#include "ui/win32/application.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "ui/forms.h"
#include "ui/win32/platform.h"

namespace pelmo::ui::win32 {

namespace {

// The generator is seeded from the clock. PELMO_SEED (a test hook, used by the
// end-to-end tests to replay the same behaviour) overrides it.
std::uint32_t Seed() {
  const char* given = std::getenv("PELMO_SEED");
  if (given != nullptr && *given != '\0') {
    char* end = nullptr;
    const unsigned long seed = std::strtoul(given, &end, 10);
    if (*end == '\0') return static_cast<std::uint32_t>(seed);
  }
  return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace

int RunApplication() {
  try {
    Win32Platform platform;
    Forms forms(platform, Seed());
    platform.Attach(forms);
    forms.Start();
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
