#include "ui/qt/tray.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cstring>

#include "engine/engine.h"
#include "ui/forms.h"

namespace pelmo::ui::qt {

namespace {

const QString kTip = QString::fromUtf8(kTitle.data(), static_cast<qsizetype>(kTitle.size()));
constexpr int kStatusSize = 40;
constexpr int kStatusMargin = 8;
constexpr int kIconSize = 32;  // the icon's own
// A panel's XEmbed tray and its StatusNotifierWatcher come up together; one
// restarting is back well within the second.
constexpr int kHostCameMs = 500;
constexpr int kHostGoneMs = 3000;

// Qt's XEmbed tray icon is a widget of this class.
bool IsTrayIconWidget(const QObject* object) {
  return std::strcmp(object->metaObject()->className(), "QSystemTrayIconSys") == 0;
}

}  // namespace

// Placed by the program, not the window manager, which would frame it and put
// it in the middle of the screen: in the bottom-right corner of the work area,
// where a tray usually is, with only the icon's own face drawn.
StatusWindow::StatusWindow(const QIcon& icon, std::function<void(std::int32_t)> notify)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      icon_(icon),
      notify_(std::move(notify)) {
  // Transparent round the face: by alpha where a compositor draws the window,
  // by its shape where the X server does.
  setAttribute(Qt::WA_TranslucentBackground);
  setMask(QRegion(icon_.pixmap(kIconSize).mask()).translated(IconRect().topLeft()));
  setWindowTitle(kTip);
  setWindowIcon(icon_);
  setToolTip(kTip);
  setFixedSize(kStatusSize, kStatusSize);
  PlaceInCorner();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { PlaceInCorner(); });
}

void StatusWindow::PlaceInCorner() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  move(area.right() + 1 - kStatusSize - kStatusMargin,
       area.bottom() + 1 - kStatusSize - kStatusMargin);
}

QRect StatusWindow::IconRect() const {
  return QRect(QPoint((kStatusSize - kIconSize) / 2, (kStatusSize - kIconSize) / 2),
               QSize(kIconSize, kIconSize));
}

// At its own size, so no pixel is blended.
void StatusWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(IconRect().topLeft(), icon_.pixmap(kIconSize));
}

// The stand-in is the only way back to a mascot that was put away, so it stays.
void StatusWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

void StatusWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) notify_(engine::kTrayDoubleClick);
}

void StatusWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) notify_(engine::kTrayRightUp);
}

TrayIcon::TrayIcon(const QIcon& icon, std::function<void(std::int32_t)> notify,
                   std::function<void(MenuItem)> choose)
    : image_(icon), notify_(std::move(notify)), choose_(std::move(choose)) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  hosts_ = std::make_unique<TrayHostWatch>(x11->connection(), [this] { OnHostsChanged(); });
  settle_.setSingleShot(true);
  connect(&settle_, &QTimer::timeout, this, [this] { Follow(); });
  if (HostRuns())
    ShowIcon();
  else
    ShowStatusWindow();
}

TrayIcon::~TrayIcon() {
  Remove();
}

void TrayIcon::Remove() {
  removed_ = true;
  settle_.stop();
  RemoveIcon();
  fallback_.reset();
}

void TrayIcon::RemoveIcon() {
  if (!icon_) return;
  qApp->removeEventFilter(this);
  icon_->hide();
  icon_.reset();
  menu_.reset();
}

// Qt puts every icon of the process on the kind of host it found at the first:
// a StatusNotifierItem where a host was registered then, else an XEmbed one.
bool TrayIcon::HostRuns() const {
  if (!viaDBus_) return hosts_->NotifierHost() || hosts_->XEmbedHost();
  return *viaDBus_ ? hosts_->NotifierHost() : hosts_->XEmbedHost();
}

// A host that just came may register with its own watcher a moment later; a
// panel that restarts is given time to come back before the stand-in shows.
void TrayIcon::OnHostsChanged() {
  if (!removed_) settle_.start(icon_ ? kHostGoneMs : kHostCameMs);
}

// An icon kept while its host restarted is Qt's to show again: it docks in a
// new XEmbed tray and registers with a new StatusNotifierWatcher by itself.
void TrayIcon::Follow() {
  const bool runs = HostRuns();
  if (runs && !icon_)
    ShowIcon();
  else if (!runs && !fallback_)
    ShowStatusWindow();
}

void TrayIcon::ShowStatusWindow() {
  RemoveIcon();
  fallback_ = std::make_unique<StatusWindow>(image_, [this](std::int32_t code) { Notify(code); });
  fallback_->show();
}

void TrayIcon::ShowIcon() {
  fallback_.reset();
  RemoveIcon();
  // Asked as Qt asks it, just before Qt does for the first icon.
  if (!viaDBus_) viaDBus_ = hosts_->NotifierHost();
  icon_ = std::make_unique<QSystemTrayIcon>(image_);
  icon_->setToolTip(kTip);
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, this,
                   [this](QSystemTrayIcon::ActivationReason reason) { OnActivated(reason); });
  // A StatusNotifierItem host reads the menu once, when the icon registers.
  if (*viaDBus_) {
    menu_ = HostMenu();
    icon_->setContextMenu(menu_.get());
  }
  // Qt reports the tray menu request on the press; the release is watched for here.
  qApp->installEventFilter(this);
  icon_->show();
}

// The tray menu as the host shows it: Qt exports it over D-Bus, and never
// shows it itself, since only an XEmbed icon would.
std::unique_ptr<QMenu> TrayIcon::HostMenu() {
  auto menu = std::make_unique<QMenu>();
  for (const MenuEntry& entry : MenuEntries(engine::PopupMenu::PopupTray)) {
    const MenuItem item = entry.item;
    // Chosen once the host's call is answered: Exit takes the icon away.
    QObject::connect(menu->addAction(QString::fromUtf8(
                         entry.caption.data(), static_cast<qsizetype>(entry.caption.size()))),
                     &QAction::triggered, this, [this, item] {
                       QMetaObject::invokeMethod(
                           this, [this, item] { choose_(item); }, Qt::QueuedConnection);
                     });
  }
  return menu;
}

// A StatusNotifierItem host has no double-click: its activation, a single
// click, is what a double-click on an XEmbed icon is.
void TrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
  if (reason == QSystemTrayIcon::DoubleClick ||
      (reason == QSystemTrayIcon::Trigger && viaDBus_.value_or(false))) {
    Notify(engine::kTrayDoubleClick);
  } else if (reason == QSystemTrayIcon::Context && !rightPressOnIcon_) {
    // A StatusNotifierItem host without menus of its own asks for the menu
    // only once the click is over.
    Notify(engine::kTrayRightUp);
  }
}

// Reported once the mouse event is fully handled: the notification may open a
// modal menu, which must not run inside the icon's own event delivery.
void TrayIcon::Notify(std::int32_t code) {
  QMetaObject::invokeMethod(
      this, [this, code] { notify_(code); }, Qt::QueuedConnection);
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) ||
      !IsTrayIconWidget(watched))
    return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) return false;
  if (type == QEvent::MouseButtonPress) {
    rightPressOnIcon_ = true;
  } else if (std::exchange(rightPressOnIcon_, false)) {
    Notify(engine::kTrayRightUp);
  }
  return false;
}

}  // namespace pelmo::ui::qt
