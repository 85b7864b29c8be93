#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

namespace pelmo::ui::qt {

// The box the program tells its user things in, made once and shown again for
// every message: a new box leaves its button's icon behind in Qt's pixmap cache
// (see docs/decisions.md, "One message box, made once").
class MessageBox {
 public:
  // Returns once the user has answered.
  void Show(const QString& caption, const QString& text);

 private:
  std::unique_ptr<QMessageBox> box_;
};

}  // namespace pelmo::ui::qt
