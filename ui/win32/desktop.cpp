#include "ui/win32/desktop.h"

#include "ui/display_scale.h"

namespace pelmo::ui::win32 {

namespace {

constexpr UINT kBaseDpi = 96;

// Looked up at run time: GetDpiForMonitor needs Windows 8.1, GetDpiForWindow
// Windows 10; earlier systems have one DPI for every screen.
UINT MonitorDpi(HMONITOR monitor) {
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpiForMonitor = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore == nullptr ? nullptr
                             : reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void*>(
                                   GetProcAddress(shcore, "GetDpiForMonitor")));
  }();
  UINT x = 0;
  UINT y = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  if (getDpiForMonitor != nullptr && monitor != nullptr &&
      SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)))
    return y;
  return 0;
}

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return getDpiForWindow == nullptr ? 0 : getDpiForWindow(window);
}

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

}  // namespace

RECT DeviceWorkArea() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

int ReadDesktopScale(HWND window) {
  const RECT area = DeviceWorkArea();
  UINT dpi = MonitorDpi(MonitorFromRect(&area, MONITOR_DEFAULTTOPRIMARY));
  if (dpi == 0 && window != nullptr) dpi = WindowDpi(window);
  if (dpi == 0) dpi = ScreenDpi();
  return ScaleForDpi(static_cast<double>(dpi));
}

}  // namespace pelmo::ui::win32
