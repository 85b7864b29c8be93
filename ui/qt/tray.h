#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/menus.h"
#include "ui/qt/tray_host.h"

namespace pelmo::ui::qt {

// Where no tray host runs, this small window stands in for the tray icon, so a
// mascot that was put away can always be brought back.
class StatusWindow : public QWidget {
 public:
  StatusWindow(const QIcon& icon, std::function<void(std::int32_t)> notify);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect IconRect() const;
  void PlaceInCorner();

  QIcon icon_;
  std::function<void(std::int32_t)> notify_;
};

// The program's one notification-area icon, tip "Pelmo". It reports the mouse
// on the icon as the tray notification numbers the engine knows: a left
// double-click (515) and a right-button release (517). A StatusNotifierItem host
// shows the tray menu itself, and reports the item chosen there through `choose`.
// The icon follows the desktop: the stand-in shows while no tray host runs, and
// goes when one comes.
class TrayIcon : public QObject {
 public:
  TrayIcon(const QIcon& icon, std::function<void(std::int32_t)> notify,
           std::function<void(MenuItem)> choose);
  ~TrayIcon() override;

  void Remove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HostRuns() const;
  void OnHostsChanged();
  void Follow();
  void ShowIcon();
  void RemoveIcon();
  void ShowStatusWindow();
  std::unique_ptr<QMenu> HostMenu();
  void OnActivated(QSystemTrayIcon::ActivationReason reason);
  void Notify(std::int32_t code);

  QIcon image_;
  std::function<void(std::int32_t)> notify_;
  std::function<void(MenuItem)> choose_;
  std::unique_ptr<TrayHostWatch> hosts_;
  QTimer settle_;                // a change of hosts is followed once it has lasted
  std::optional<bool> viaDBus_;  // Qt's choice for every icon, made at the first
  bool removed_ = false;
  std::unique_ptr<QMenu> menu_;  // the tray menu a StatusNotifierItem host shows
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::unique_ptr<StatusWindow> fallback_;
  bool rightPressOnIcon_ = false;
};

}  // namespace pelmo::ui::qt
