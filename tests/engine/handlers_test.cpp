#include <gtest/gtest.h>

#include "rig.h"

namespace pelmo::engine {
namespace {

using testing::Rig;

TEST(Handlers, RightPressOnlyOpensTheMenu) {
  Rig rig;
  rig.st().SetMode(BehaviourMode::Sleep);
  rig.st().tick = 17;
  rig.engine.PelmoImgMouseDown(MouseButton::Right);
  EXPECT_EQ(rig.sc().effects.popup, PopupMenu::PopupMain);
  EXPECT_EQ(rig.mode(), BehaviourMode::Sleep);
  EXPECT_EQ(rig.st().tick, 17);
  EXPECT_EQ(rig.st().dragging, 0);
  EXPECT_TRUE(rig.sc().effects.cues.empty());
  EXPECT_FALSE(rig.sc().effects.captureMouse);
}

TEST(Handlers, LeftOrMiddlePressPicksUpAndReleaseLetsGo) {
  for (MouseButton button : {MouseButton::Left, MouseButton::Middle}) {
    Rig rig;
    rig.st().SetMode(BehaviourMode::Walk);
    rig.st().tick = 9;
    rig.engine.PelmoImgMouseDown(button);
    EXPECT_EQ(rig.mode(), BehaviourMode::Idle);
    EXPECT_EQ(rig.st().tick, 0);
    EXPECT_EQ(rig.st().dragging, 1);
    EXPECT_TRUE(rig.sc().effects.captureMouse);
    EXPECT_EQ(rig.TakeCues(), std::vector<std::string_view>{"SND_CHIMES"});
    rig.engine.PelmoImgMouseUp();
    EXPECT_EQ(rig.st().dragging, 0);
    EXPECT_TRUE(rig.sc().effects.releaseCapture);
  }
}

TEST(Handlers, TrayReactsToDoubleClickAndRightReleaseOnly) {
  Rig rig;
  rig.engine.HideToTray();
  EXPECT_TRUE(rig.sc().effects.hideApplicationWindow);
  for (std::int32_t other : {512, 513, 514, 516, 518, 0}) {
    rig.engine.TrayNotify(other);
    EXPECT_FALSE(rig.sc().Form1.Visible) << other;
    EXPECT_EQ(rig.sc().effects.popup, PopupMenu::None) << other;
  }
  rig.engine.TrayNotify(kTrayRightUp);
  EXPECT_EQ(rig.sc().effects.popup, PopupMenu::PopupTray);
  rig.engine.OpenClick();
  EXPECT_TRUE(rig.sc().Form1.Visible);
  EXPECT_TRUE(rig.sc().Timer1Enabled);
  rig.engine.OpenClick();  // opening a shown mascot changes nothing
  EXPECT_TRUE(rig.sc().Form1.Visible);
}

// A mascot that wandered or ate at the far edge and then slept could never be
// picked up again: every way of showing it brings it back within reach, and a
// mascot the user can reach stays exactly where it is.
TEST(Handlers, ShowingBringsBackAMascotOutOfReach) {
  struct Case {
    const char* what;
    Point at;     // Form1's corner; the picture is 150 x 100 at its corner
    Point after;  // where Form1 is once shown
  };
  const WorkArea area{0, 0, 1280, 770};
  const Case cases[] = {
      {"50 px still in reach on each axis", {1230, 720}, {1230, 720}},
      {"wholly off the right edge", {1291, 300}, {1130, 300}},
      {"a sliver off the right and bottom", {1240, 730}, {1130, 670}},
      {"out of reach below only: moved up, x kept", {400, 721}, {400, 670}},
      {"far off to the top-left", {-100000, -5000}, {0, 0}},
      {"at the far end of the coordinates", {2147483000, 2147483000}, {1130, 670}},
  };
  for (const Case& c : cases) {
    for (int way = 0; way < 3; ++way) {
      Rig rig(0, area);
      rig.PlaceMascot(c.at.x, c.at.y);
      rig.st().SetMode(BehaviourMode::Sleep);
      rig.st().tick = 41;
      rig.st().targetX = 7;
      rig.engine.HideToTray();
      if (way == 0) rig.engine.OpenClick();
      if (way == 1) rig.engine.TrayNotify(kTrayDoubleClick);
      if (way == 2) rig.engine.ShowFromTray();
      EXPECT_EQ((Point{rig.sc().Form1.Left, rig.sc().Form1.Top}), c.after) << c.what << way;
      EXPECT_EQ(rig.mode(), BehaviourMode::Sleep) << c.what;
      EXPECT_EQ(rig.st().tick, 41) << c.what;
      EXPECT_EQ(rig.st().targetX, 7) << c.what;
    }
  }

  // A giant wider than the work area puts its left edge on the area's; the
  // departing angel is left to float away.
  Rig giant(0, {0, 0, 400, 300});
  giant.sc().PelmoImg = {-75, -50, 600, 400, true, false, "BMP_BIG"};
  giant.PlaceMascot(900, 100);
  giant.engine.OpenClick();
  EXPECT_EQ((Point{giant.sc().Form1.Left, giant.sc().Form1.Top}), (Point{75, 50}));
  Rig angel(0, area);
  angel.PlaceMascot(300, -400);
  angel.st().SetMode(BehaviourMode::Depart);
  angel.engine.OpenClick();
  EXPECT_EQ(angel.sc().Form1.Top, -400);

  // A food a smaller screen left out of reach comes back with the mascot; one
  // the user can reach stays where it lies.
  Rig meal(0, area);
  meal.engine.N_BeerClick();
  meal.PlaceFood(1500, 950);
  meal.engine.OpenClick();
  EXPECT_EQ((Point{meal.sc().FoodForm.Left, meal.sc().FoodForm.Top}), (Point{1153, 601}));
  meal.PlaceFood(1200, 700);
  meal.engine.OpenClick();
  EXPECT_EQ((Point{meal.sc().FoodForm.Left, meal.sc().FoodForm.Top}), (Point{1200, 700}));
}

TEST(Handlers, HideLeavesTheOtherWindowsAsTheyAre) {
  Rig rig;
  rig.PlaceMascot(800, 800);
  rig.engine.RainButtonClick();
  rig.Tick(30);
  rig.engine.N_BeerClick();
  const Scene before = rig.sc();
  rig.engine.PopMiniClick();
  rig.Tick(10);
  EXPECT_TRUE(rig.sc().RainForm.Visible);
  EXPECT_EQ(rig.sc().RainImg.Top, before.RainImg.Top);
  EXPECT_EQ(rig.sc().FoodForm.Left, before.FoodForm.Left);
  EXPECT_EQ(rig.sc().FoodImg.Picture, "BMP_BEER");
}

TEST(Handlers, ExitClosesAtOnceAndTheHomePageHasItsPath) {
  Rig rig;
  rig.engine.N_URLClick();
  EXPECT_TRUE(rig.sc().effects.openUrl.ends_with("/pelmo/"));
  rig.engine.HideToTray();
  rig.engine.ExitClick();
  EXPECT_TRUE(rig.sc().Form1Closed);
  EXPECT_FALSE(rig.sc().Timer1Enabled);
  EXPECT_EQ(rig.mode(), BehaviourMode::Idle) << "no departure";
}

TEST(Handlers, FoodPressLetsTheUserMoveTheFoodWindow) {
  Rig rig;
  rig.engine.FoodImgMouseDown();
  EXPECT_TRUE(rig.sc().effects.releaseCapture);
  EXPECT_TRUE(rig.sc().effects.moveFoodForm);
}

}  // namespace
}  // namespace pelmo::engine
