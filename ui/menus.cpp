#include "ui/menus.h"

namespace pelmo::ui {

namespace {

constexpr MenuEntry kFoodMenu[] = {
    {"飴", MenuItem::N_Ame, {}},
    {"なると", MenuItem::N_Naruto, {}},
    {"三色団子", MenuItem::N_Dango, {}},
    {"ビール", MenuItem::N_Beer, {}},
};

constexpr MenuEntry kPopupMain[] = {
    {"Pelmoを終了する．", MenuItem::End, {}},
    {"Pelmoを仕舞う．", MenuItem::PopMini, {}},
    {"ご飯", MenuItem::MainFood, kFoodMenu},
};

constexpr MenuEntry kPopupTray[] = {
    {"開く", MenuItem::Open, {}},
    {"終了", MenuItem::Exit, {}},
    {"Pelmoぺーじ", MenuItem::N_URL, {}},
};

struct NamedItem {
  MenuItem item;
  std::string_view name;
};

constexpr NamedItem kNames[] = {
    {MenuItem::End, "End"},           {MenuItem::PopMini, "PopMini"}, {MenuItem::N_Ame, "N_Ame"},
    {MenuItem::N_Naruto, "N_Naruto"}, {MenuItem::N_Dango, "N_Dango"}, {MenuItem::N_Beer, "N_Beer"},
    {MenuItem::Open, "Open"},         {MenuItem::Exit, "Exit"},       {MenuItem::N_URL, "N_URL"},
};

}  // namespace

std::string_view MenuItemName(MenuItem item) {
  for (const NamedItem& named : kNames)
    if (named.item == item) return named.name;
  return {};
}

std::optional<MenuItem> MenuItemNamed(std::string_view name) {
  for (const NamedItem& named : kNames)
    if (named.name == name) return named.item;
  return std::nullopt;
}

std::span<const MenuEntry> MenuEntries(engine::PopupMenu menu) {
  switch (menu) {
    case engine::PopupMenu::PopupMain:
      return kPopupMain;
    case engine::PopupMenu::PopupTray:
      return kPopupTray;
    case engine::PopupMenu::None:
      break;
  }
  return {};
}

}  // namespace pelmo::ui
