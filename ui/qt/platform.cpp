#include "ui/qt/platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets/catalogue.h"
#include "engine/picture_names.h"
#include "ui/icon.h"
#include "ui/qt/footprint.h"

namespace pelmo::ui::qt {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The cursor is kept as a .cur file, which Qt's icon reader takes.
QPixmap AssetPixmap(std::string_view name) {
  const auto bytes = assets::FindAsset(name);
  if (!bytes) throw std::runtime_error("The picture " + std::string(name) + " is missing.");
  QImage image;
  if (!image.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "ICO"))
    throw std::runtime_error("The picture " + std::string(name) + " cannot be read.");
  return QPixmap::fromImage(image);
}

// Qt's icon reader leaves out the mask of a 24-bit icon, which would put the
// face on a black square.
QPixmap IconPixmap(std::string_view name) {
  const auto bytes = assets::FindAsset(name);
  if (!bytes) throw std::runtime_error("The picture " + std::string(name) + " is missing.");
  const Picture icon = DecodeIcon(*bytes, 32);
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  for (std::int32_t y = 0; y < icon.height; ++y)
    std::copy_n(icon.pixels.begin() + static_cast<std::ptrdiff_t>(y) * icon.width, icon.width,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  return QPixmap::fromImage(image);
}

}  // namespace

QtPlatform::QtPlatform(const ScaleVariables& variables)
    : variables_(variables),
      scale_(ReadDesktopScale(variables)),
      baseFont_(QGuiApplication::font()),
      icon_(IconPixmap(engine::names::kIcon)),
      dragPixmap_(AssetPixmap(engine::names::kCursor)),
      dragCursor_(ScaledDragCursor()) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) throw std::runtime_error("Pelmo needs an X11 display.");
  compositing_ =
      std::make_unique<CompositingWatch>(x11->connection(), [this] { FollowCompositing(); });
  grab_ = std::make_unique<PointerGrab>(x11->connection());
  pointer_ = std::make_unique<PointerQuery>(x11->connection());
  for (WindowId id : kWindows)
    windows_[static_cast<std::size_t>(id)] = std::make_unique<SpriteWindow>(
        id == WindowId::FoodForm ? SpriteWindow::Motion::Followed : SpriteWindow::Motion::Ignored,
        compositing_->Composited(), [this] { return DevicePointer(); });
  FollowScaleInText(baseFont_, variables_);
  QGuiApplication::setWindowIcon(icon_);
  QApplication::setFont(JapaneseFace());
  timer_.setSingleShot(true);
  clock_.start();
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::Attach(Forms& forms) {
  forms_ = &forms;
  const engine::Scene& scene = forms.GetEngine().GetScene();
  Window(WindowId::Form1).setTitle(FromUtf8(scene.Form1.Caption));
  Window(WindowId::FoodForm).setTitle(FromUtf8(scene.FoodForm.Caption));
  Window(WindowId::RainForm).setTitle(FromUtf8(scene.RainForm.Caption));
  Window(WindowId::SunForm).setTitle(FromUtf8(scene.SunForm.Caption));

  using Kind = Input::Kind;
  Window(WindowId::Form1)
      .SetPointerHandlers({
          .press = [this](engine::MouseButton button) { Handle(Input::Press(button)); },
          .release = [this] { Handle(Input::Of(Kind::MascotRelease)); },
          .doubleClick = [this] { Handle(Input::Of(Kind::MascotDoubleClick)); },
      });
  // The food reacts the same to every button; a double-click is one more press.
  Window(WindowId::FoodForm)
      .SetPointerHandlers({
          .press = [this](engine::MouseButton) { Handle(Input::Of(Kind::FoodPress)); },
          .release = nullptr,
          .doubleClick = [this] { Handle(Input::Of(Kind::FoodPress)); },
      });

  QObject::connect(&timer_, &QTimer::timeout, [this] { Handle(Input::Of(Kind::Tick)); });
  tray_ = std::make_unique<TrayIcon>(
      icon_, [this](std::int32_t code) { Handle(Input::TrayNotify(code)); },
      [this](MenuItem item) { Handle(Input::Chosen(item)); });
  WatchWorkArea();
  WatchScale();
  // The session's end takes the tray menu's Exit: the icon goes, the timer
  // stops and the windows are destroyed as the program returns.
  sessionEnd_ = std::make_unique<SessionSignals>([this] { Handle(Input::Chosen(MenuItem::Exit)); });
  Wake(forms.Start(clock_.elapsed()));
}

// An idle mascot's ticks mostly change nothing on the screen: Forms says when
// the next one that does is due, and the timer sleeps until then.
void QtPlatform::Handle(const Input& input) {
  // Armed first: a step that opens a menu or a box goes on ticking inside it.
  timer_.start(static_cast<int>(Forms::kTickInterval));
  Wake(forms_->Handle(input, clock_.elapsed()));
}

void QtPlatform::Wake(std::optional<std::int64_t> after) {
  if (after && !forms_->Closed()) {
    timer_.start(static_cast<int>(*after));
  } else {
    timer_.stop();
  }
}

// Form1 must keep spanning the work area when a panel or a screen changes it.
// A new screen may come with a new scale.
void QtPlatform::WatchWorkArea() {
  auto follow = [this](QScreen* screen) {
    if (screen == nullptr) return;
    QObject::connect(screen, &QScreen::availableGeometryChanged, &timer_,
                     [this] { OnDesktopChanged(true); });
  };
  follow(QGuiApplication::primaryScreen());
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, &timer_,
                   [this, follow](QScreen* screen) {
                     follow(screen);
                     OnDesktopChanged(true);
                   });
}

void QtPlatform::OnDesktopChanged(bool workAreaChanged) {
  const bool rescaled = Rescale();
  FollowScaleInText(baseFont_, variables_);
  if (rescaled || workAreaChanged) Handle(Input::Of(Input::Kind::DesktopChanged));
}

// Each window is made anew for the new way of reaching the screen, and shown
// again as it stands.
void QtPlatform::FollowCompositing() {
  for (auto& window : windows_) window->SetComposited(compositing_->Composited());
  if (forms_ != nullptr) forms_->PresentAll();
}

// The pointer may leave the mascot anywhere on the screens during a drag.
QRect QtPlatform::PointerArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->virtualGeometry() : QRect();
}

// A new Xft.dpi arrives as new X resources. The sprites change scale once the
// event has been handled, outside Qt's own handling of it.
void QtPlatform::WatchScale() {
  resources_ = std::make_unique<ResourceWatcher>([this] {
    QMetaObject::invokeMethod(
        &timer_, [this] { OnDesktopChanged(false); }, Qt::QueuedConnection);
  });
}

bool QtPlatform::Rescale() {
  const int scale = ReadDesktopScale(variables_);
  if (scale == scale_) return false;
  scale_ = scale;
  dragCursor_ = ScaledDragCursor();
  if (dragCursorShown_) Window(WindowId::Form1).setCursor(dragCursor_);
  return true;
}

// The strawberry grows with the mascot, each of its pixels a block; the hot
// spot stays the top-left corner.
QCursor QtPlatform::ScaledDragCursor() const {
  const int n = scale_;
  if (n == 1) return QCursor(dragPixmap_, 0, 0);
  return QCursor(
      dragPixmap_.scaled(dragPixmap_.size() * n, Qt::IgnoreAspectRatio, Qt::FastTransformation), 0,
      0);
}

QPoint QtPlatform::DevicePointer() {
  const std::optional<QPoint> asked = pointer_->Position();
  return asked ? *asked : QCursor::pos();
}

engine::Point QtPlatform::CursorPos() {
  const QPoint pos = DevicePointer();
  return engine::Point{pos.x(), pos.y()};
}

engine::WorkArea QtPlatform::GetWorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect area = screen->availableGeometry();
  return engine::WorkArea{area.x(), area.y(), area.x() + area.width(), area.y() + area.height()};
}

void QtPlatform::Present(WindowId window, const Presentation& presentation) {
  Window(window).Present(presentation);
}

void QtPlatform::PlayCue(std::string_view name) {
  sound_.Play(name);
}

void QtPlatform::StopCue() {
  sound_.Stop();
}

// Set on every tick of a drag; X11 keeps a window's cursor, so once is enough
// until the drag ends.
void QtPlatform::SetDragCursor() {
  if (dragCursorShown_) return;
  Window(WindowId::Form1).setCursor(dragCursor_);
  dragCursorShown_ = true;
}

void QtPlatform::CaptureMouse() {
  SpriteWindow& form1 = Window(WindowId::Form1);
  form1.Hold(PointerArea());
  grab_->Take(static_cast<xcb_window_t>(form1.winId()));
}

// An ungrab ends any grab of the pointer, also the one X holds for a press on
// the food that is about to be dragged; so only the grab the program took is
// let go.
void QtPlatform::ReleaseMouse() {
  SpriteWindow& form1 = Window(WindowId::Form1);
  grab_->Release();
  form1.Release();
  if (std::exchange(dragCursorShown_, false)) form1.unsetCursor();
}

// The sprite windows bypass the window manager, so no taskbar or pager lists
// them, and the program has no other window that could show a button.
void QtPlatform::HideApplicationWindow() {}

void QtPlatform::PopupMenu(engine::PopupMenu menu, engine::Point at) {
  EndHolds();
  const MenuItem item = menus_.Choose(menu, QPoint(at.x, at.y), compositing_->Composited());
  ReturnFreedMemory();
  if (item == MenuItem::None) return;
  // The item's handler runs once the menu is gone and its caller has returned.
  QMetaObject::invokeMethod(
      &timer_, [this, item] { Handle(Input::Chosen(item)); }, Qt::QueuedConnection);
}

// The behaviour reads the food's place on every tick: a mascot goes for the food
// where the user is carrying it, and eats beside it as it moves.
void QtPlatform::MoveFoodFormWithPointer() {
  Window(WindowId::FoodForm).FollowPointerUntilRelease(PointerArea(), [this](QPoint topLeft) {
    Handle(Input::FoodAt(engine::Point{topLeft.x(), topLeft.y()}));
  });
}

// A menu or a box takes the pointer from any hold, and the release that would
// have ended it goes to them instead.
void QtPlatform::EndHolds() {
  grab_->Release();
  for (auto& window : windows_) window->EndHold();
}

void QtPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  EndHolds();
  messages_.Show(FromUtf8(caption), FromUtf8(text));
  ReturnFreedMemory();
}

void QtPlatform::ShowError(std::string_view text) {
  EndHolds();
  QMessageBox box(QMessageBox::Critical, FromUtf8(kTitle), FromUtf8(text), QMessageBox::Ok);
  box.exec();
}

void QtPlatform::OpenUrl(std::string_view url) {
  QDesktopServices::openUrl(QUrl(FromUtf8(url)));
}

void QtPlatform::RemoveTrayIcon() {
  if (tray_) tray_->Remove();
}

void QtPlatform::Quit() {
  EndHolds();
  timer_.stop();
  QCoreApplication::quit();
}

}  // namespace pelmo::ui::qt
