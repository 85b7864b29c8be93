#pragma once

#include <windows.h>

namespace pelmo::ui::win32 {

// The work area, in device pixels (the program is per-monitor DPI-aware).
RECT DeviceWorkArea();

// The desktop's scale: the DPI of the monitor that holds the work area, where
// the mascot lives, as the nearest whole multiple of 96. `window`, one of the
// program's, answers on systems that know no monitor DPI; null is allowed.
int ReadDesktopScale(HWND window);

}  // namespace pelmo::ui::win32
