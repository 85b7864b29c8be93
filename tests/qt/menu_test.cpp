#include "ui/qt/menu.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "tests/qt/off_screen_application.h"
#include "ui/qt/footprint.h"

namespace pelmo::ui::qt {
namespace {

class MenusOffScreen : public OffScreenApplication {};

// Keys pressed on whichever menu is open at the time, one after another, as
// the user presses them.
void PressOnOpenMenu(std::vector<Qt::Key> keys) {
  if (keys.empty()) return;
  QTimer::singleShot(0, [keys] {
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QKeyEvent press(QEvent::KeyPress, keys.front(), Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &press);
    PressOnOpenMenu({keys.begin() + 1, keys.end()});
  });
}

MenuItem ChooseFirstFood(PopupMenus& menus) {
  // Up from nothing lands on the last line, the food, whose submenu opens on Right.
  PressOnOpenMenu({Qt::Key_Up, Qt::Key_Right, Qt::Key_Return});
  return menus.Choose(engine::PopupMenu::PopupMain, QPoint(40, 40), false);
}

TEST_F(MenusOffScreen, AnItemIsChosenAndAMenuClosedWithoutOne) {
  PopupMenus menus;
  EXPECT_EQ(ChooseFirstFood(menus), MenuItem::N_Ame);
  PressOnOpenMenu({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
  EXPECT_EQ(menus.Choose(engine::PopupMenu::PopupTray, QPoint(40, 40), false), MenuItem::Exit);
  PressOnOpenMenu({Qt::Key_Escape});
  EXPECT_EQ(menus.Choose(engine::PopupMenu::PopupTray, QPoint(40, 40), false), MenuItem::None);
  // Each again, once they have been closed.
  EXPECT_EQ(ChooseFirstFood(menus), MenuItem::N_Ame);
  PressOnOpenMenu({Qt::Key_Down, Qt::Key_Return});
  EXPECT_EQ(menus.Choose(engine::PopupMenu::PopupTray, QPoint(40, 40), false), MenuItem::Open);
}

// The menus are opened all day; each time must leave the heap as it found it,
// with the style's cache set and the memory returned as the program does.
TEST_F(MenusOffScreen, MenusOpenedOverAndOverLeaveTheHeapWhereItWas) {
  KeepNoPixmaps();
  PopupMenus menus;
  const auto open = [&menus] {
    const MenuItem chosen = ChooseFirstFood(menus);
    ReturnFreedMemory();
    return chosen;
  };
  for (int i = 0; i < 20; ++i) open();  // fonts and the style load
  const std::size_t before = mallinfo2().uordblks;
  // The style draws each opening under keys of its own; what it cached for the
  // earlier ones must not stay behind (some 900 bytes a menu in a 256 KB
  // cache). About a hundred bytes a menu, were the menus' native windows made
  // anew each time.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(open(), MenuItem::N_Ame);
  const std::size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + 8 * 1024) << "the heap grew by " << after - before << " bytes";
}

}  // namespace
}  // namespace pelmo::ui::qt
