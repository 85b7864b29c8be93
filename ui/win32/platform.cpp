#include "ui/win32/platform.h"

#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/geometry.h"
#include "engine/picture_names.h"
#include "engine/scene.h"
#include "ui/win32/desktop.h"
#include "ui/win32/menu.h"
#include "ui/win32/sound.h"
#include "ui/win32/wide_text.h"

namespace pelmo::ui::win32 {

namespace {

constexpr wchar_t kApplicationClass[] = L"PelmoApplication";

// The names table's entries are literals, so each is terminated where it ends.
const char* ResourceName(std::string_view name) {
  return name.data();
}
constexpr UINT_PTR kTimer1 = 1;
constexpr WPARAM kMoveByCaption = 0xF012;  // SC_MOVE + HTCAPTION: move with the pointer

HWND CreateApplicationWindow(void* platform) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, ResourceName(engine::names::kIcon));
  windowClass.lpszClassName = kApplicationClass;
  RegisterClassExW(&windowClass);
  const std::wstring title = Widen(kTitle);
  HWND hwnd = CreateWindowExW(0, kApplicationClass, title.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                              nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) {
    throw std::runtime_error("cannot create the application window (error " +
                             std::to_string(GetLastError()) + ")");
  }
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(platform));
  return hwnd;
}

constexpr int kCursorCell = 32;  // the strawberry's own size in pixels
std::optional<engine::MouseButton> PressedButton(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return engine::MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:  // only a left double-click means anything; others are presses
      return engine::MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return engine::MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

void ShowErrorBox(HWND owner, std::string_view text) {
  const std::wstring message = Widen(text);
  const std::wstring caption = Widen(kTitle);
  MessageBoxW(owner, message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

Win32Platform::Win32Platform() {
  application_ = CreateApplicationWindow(this);
  SetWindowLongPtrW(application_, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(&Win32Platform::ApplicationProc));
  Rescale();
  const engine::Scene initial = engine::InitialScene({});
  const std::array captions = {initial.Form1.Caption, initial.FoodForm.Caption,
                               initial.RainForm.Caption, initial.SunForm.Caption};
  for (WindowId id : kWindows) {
    const std::size_t index = static_cast<std::size_t>(id);
    SpriteWindow::Listener& listener = *this;
    windows_[index] =
        std::make_unique<SpriteWindow>(application_, Widen(captions[index]).c_str(), listener);
    if (id == WindowId::Form1) {
      tray_ = std::make_unique<TrayIcon>(
          Form1(), LoadIconA(GetModuleHandleW(nullptr), ResourceName(engine::names::kIcon)));
    }
  }
}

Win32Platform::~Win32Platform() {
  KillTimer(Form1(), kTimer1);
  tray_.reset();
  for (auto& window : windows_) window.reset();
  DestroyWindow(application_);
  if (dragCursor_ != nullptr) DestroyCursor(dragCursor_);
}

void Win32Platform::Attach(Forms& forms) {
  forms_ = &forms;
  Wake(forms.Start(Now()));
}

std::int64_t Win32Platform::Now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// An idle mascot's ticks mostly change nothing on the screen: Forms says when
// the next one that does is due, and the timer sleeps until then. The timer
// lives on Form1's window, so every modal loop of the thread (menus, the
// window-move loop, message boxes) dispatches its ticks too.
void Win32Platform::Handle(const Input& input) {
  // Armed first: a step that opens a menu or a box goes on ticking inside it.
  SetTimer(Form1(), kTimer1, static_cast<UINT>(Forms::kTickInterval), nullptr);
  Wake(forms_->Handle(input, Now()));
}

void Win32Platform::Wake(std::optional<std::int64_t> after) {
  if (after && !forms_->Closed()) {
    const std::int64_t ms = std::clamp<std::int64_t>(*after, USER_TIMER_MINIMUM, 0x7FFFFFFF);
    SetTimer(Form1(), kTimer1, static_cast<UINT>(ms), nullptr);
  } else {
    KillTimer(Form1(), kTimer1);
  }
}

int Win32Platform::RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

// Above 1 the strawberry is loaded at N times its size; the system stretches it
// as it loads it, the one picture whose scaling is left to Windows.
bool Win32Platform::Rescale() {
  const int scale = ReadDesktopScale(windows_[0] ? windows_[0]->Handle() : nullptr);
  if (scale == scale_) return false;
  scale_ = scale;
  if (dragCursor_ != nullptr) DestroyCursor(dragCursor_);
  dragCursor_ = nullptr;
  if (scale_ > 1) {
    const int size = kCursorCell * scale_;
    dragCursor_ = static_cast<HCURSOR>(LoadImageA(GetModuleHandleW(nullptr),
                                                  ResourceName(engine::names::kCursor),
                                                  IMAGE_CURSOR, size, size, 0));
  }
  return true;
}

void Win32Platform::OnDesktopChanged(bool workAreaChanged) {
  const bool rescaled = Rescale();
  if (rescaled || workAreaChanged) Handle(Input::Of(Input::Kind::DesktopChanged));
}

engine::Point Win32Platform::CursorPos() {
  POINT point{};
  GetCursorPos(&point);
  return engine::Point{point.x, point.y};
}

engine::WorkArea Win32Platform::GetWorkArea() {
  const RECT area = DeviceWorkArea();
  return engine::WorkArea{area.left, area.top, area.right, area.bottom};
}

void Win32Platform::Present(WindowId window, const Presentation& presentation) {
  Window(window).Present(presentation);
}

void Win32Platform::PlayCue(std::string_view name) {
  win32::PlayCue(name);
}

void Win32Platform::StopCue() {
  win32::StopCue();
}

void Win32Platform::SetDragCursor() {
  SetCursor(dragCursor_ != nullptr
                ? dragCursor_
                : LoadCursorA(GetModuleHandleW(nullptr), ResourceName(engine::names::kCursor)));
}

void Win32Platform::CaptureMouse() {
  SetCapture(Form1());
}

// Only Form1's own capture: another window of the thread may hold the pointer
// now (a menu), and ReleaseCapture would take it from that one.
void Win32Platform::ReleaseMouse() {
  if (GetCapture() == Form1()) ReleaseCapture();
}

void Win32Platform::HideApplicationWindow() {
  ShowWindow(application_, SW_HIDE);
}

void Win32Platform::PopupMenu(engine::PopupMenu menu, engine::Point at) {
  const MenuItem item = TrackMenu(Form1(), menu, POINT{at.x, at.y});
  if (item != MenuItem::None) Handle(Input::Chosen(item));
}

// Every move of the window inside the loop reaches the engine at once, so that
// each tick sees the food where it is now.
void Win32Platform::MoveFoodFormWithPointer() {
  if (carrying_) return;  // a press dispatched by the move loop itself
  SpriteWindow& food = Window(WindowId::FoodForm);
  carrying_ = true;
  food.SetCarried(true);
  SendMessageA(food.Handle(), WM_SYSCOMMAND, kMoveByCaption, 0);  // returns on release
  carrying_ = false;
  food.SetCarried(false);
  const POINT at = food.ScreenTopLeft();
  Handle(Input::FoodAt(engine::Point{at.x, at.y}));
  // The loop's own message pump may have taken the quit that a tick posted.
  if (forms_->Closed()) PostQuitMessage(0);
}

void Win32Platform::ShowMessage(std::string_view text, std::string_view caption) {
  const std::wstring wideText = Widen(text);
  const std::wstring wideCaption = Widen(caption);
  MessageBoxW(application_, wideText.c_str(), wideCaption.c_str(), MB_OK);
}

void Win32Platform::ShowError(std::string_view text) {
  ShowErrorBox(application_, text);
}

void Win32Platform::OpenUrl(std::string_view url) {
  const std::string address(url);
  ShellExecuteA(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Platform::RemoveTrayIcon() {
  tray_->Remove();
}

// Form1 may close from a tick that runs inside a modal loop (the mascot departs
// while its menu is open); that loop must end too, or the windows would linger.
void Win32Platform::Quit() {
  EndMenu();
  for (auto& window : windows_) ShowWindow(window->Handle(), SW_HIDE);
  PostQuitMessage(0);
}

std::optional<LRESULT> Win32Platform::OnMessage(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  if (forms_ == nullptr) return std::nullopt;
  if (hwnd == Form1()) return OnForm1Message(message, wParam, lParam);
  if (hwnd == Window(WindowId::FoodForm).Handle()) return OnFoodFormMessage(message);
  return std::nullopt;
}

std::optional<LRESULT> Win32Platform::OnForm1Message(UINT message, WPARAM wParam, LPARAM lParam) {
  using Kind = Input::Kind;
  if (auto button = PressedButton(message)) {
    Handle(Input::Press(*button));
    return 0;
  }
  switch (message) {
    case WM_TIMER:
      if (wParam != kTimer1) return std::nullopt;
      Handle(Input::Of(Kind::Tick));
      return 0;
    case WM_LBUTTONDBLCLK:
      Handle(Input::Of(Kind::MascotDoubleClick));
      return 0;
    case WM_CAPTURECHANGED:
      // The release will not reach Form1 now (a menu, a box or another program
      // took the pointer, or Form1 was hidden): the hold ends here instead.
      if (reinterpret_cast<HWND>(lParam) != Form1() && forms_->GetEngine().State().dragging != 0)
        Handle(Input::Of(Kind::MascotRelease));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      Handle(Input::Of(Kind::MascotRelease));
      return 0;
    case TrayIcon::kTrayMessage:
      Handle(Input::TrayNotify(static_cast<std::int32_t>(lParam)));
      return 0;
    case WM_SETTINGCHANGE:
      OnDesktopChanged(wParam == SPI_SETWORKAREA);
      return std::nullopt;
    case WM_DISPLAYCHANGE:
      OnDesktopChanged(true);
      return std::nullopt;
    case WM_DPICHANGED:  // the windows are placed anew, not where the system suggests
      OnDesktopChanged(false);
      return 0;
    case WM_CLOSE:  // closing Form1 from outside takes the Exit path
      Handle(Input::Chosen(MenuItem::Exit));
      return 0;
    case WM_QUERYENDSESSION:  // nothing to save: the session may end
      return TRUE;
    case WM_ENDSESSION:
      // The process is ended once this returns: the tray icon must go now,
      // by the same path as Exit; the message loop then ends.
      if (wParam) Handle(Input::Chosen(MenuItem::Exit));
      return 0;
    default:
      if (message == tray_->ShellRestartMessage()) {
        tray_->OnShellRestarted();
        return 0;
      }
      return std::nullopt;
  }
}

std::optional<LRESULT> Win32Platform::OnFoodFormMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      Handle(Input::Of(Input::Kind::FoodPress));
      return 0;
    case WM_MOVE:
      if (carrying_) {
        const POINT at = Window(WindowId::FoodForm).ScreenTopLeft();
        Handle(Input::FoodAt(engine::Point{at.x, at.y}));
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// The application window is never shown; it owns the sprite windows and turns
// the application's minimize and restore into putting the mascot away and back.
LRESULT CALLBACK Win32Platform::ApplicationProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
  auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_SYSCOMMAND && platform->forms_ != nullptr) {
    switch (wParam & 0xFFF0) {
      case SC_MINIMIZE:
        platform->Handle(Input::Of(Input::Kind::Minimize));
        return 0;
      case SC_RESTORE:
        platform->Handle(Input::Of(Input::Kind::Restore));
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace pelmo::ui::win32
