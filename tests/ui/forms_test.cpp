#include "ui/forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/picture_names.h"
#include "engine/texts.h"
#include "tests/ui/bmp_builder.h"
#include "tests/ui/null_desk.h"

namespace pelmo::ui {
namespace {

// Every picture is a plain 150 x 100 block, so no test here depends on the artwork.
Compositor PlainPictures() {
  return Compositor([](std::string_view) { return testing::Filled(150, 100, 0x336699); });
}

TEST(Forms, StartShowsTheMascotAtTheWorkAreaCornerAndHidesTheWeather) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  ASSERT_EQ(platform.presented.size(), 4u);
  const auto& [first, mascot] = platform.presented[0];
  EXPECT_EQ(first, WindowId::Form1);
  EXPECT_TRUE(mascot.visible);
  EXPECT_EQ(mascot.rect, (ScreenRect{0, 0, 150, 100}));
  EXPECT_TRUE(platform.presented[1].second.visible);  // FoodForm, with nothing in it yet
  EXPECT_FALSE(platform.presented[2].second.visible);
  EXPECT_FALSE(platform.presented[3].second.visible);
}

TEST(Forms, HiddenWeatherWindowsAreNotPresentedAgainOnEveryTick) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  platform.presented.clear();
  // Whatever the mascot decides, the hidden weather windows are not presented again.
  for (int i = 0; i < 5; ++i) desk.Tick();
  for (const auto& [window, p] : platform.presented) {
    EXPECT_TRUE(window == WindowId::Form1 || window == WindowId::FoodForm);
  }
}

// A front-end that made its windows anew has them shown again as they stand,
// changed or not, and nothing else happens.
TEST(Forms, PresentAllShowsEveryWindowAgainAsItStands) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  auto& forms = desk.forms;
  desk.Tick();
  ScreenRect mascot;
  for (const auto& [window, p] : platform.presented)
    if (window == WindowId::Form1) mascot = p.rect;
  platform.calls.clear();
  platform.presented.clear();
  forms.PresentAll();
  ASSERT_EQ(platform.calls, (std::vector<std::string>{"Present Form1", "Present FoodForm",
                                                      "Present RainForm", "Present SunForm"}));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(platform.presented[i].first, kWindows[i]);
    EXPECT_EQ(platform.presented[i].second.visible, i < 2);
  }
  EXPECT_EQ(platform.presented[0].second.rect, mascot);
}

TEST(Forms, GrabbingTheMascotChimesAndCapturesThePointer) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  platform.calls.clear();
  desk.Do(Input::Press(engine::MouseButton::Left));
  EXPECT_EQ(platform.Count("PlayCue SND_CHIMES"), 1u);
  EXPECT_EQ(platform.Count("CaptureMouse"), 1u);
  desk.Do(Input::Kind::MascotRelease);
  EXPECT_EQ(platform.Count("ReleaseMouse"), 1u);
}

// The pointer is asked for once a tick while the mascot is held, and never
// while it walks on its own: a held mascot must not cost more than one round
// trip a tick, an idle one none.
TEST(Forms, ThePointerIsReadOnceATickOnlyWhileTheMascotIsHeld) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  for (int i = 0; i < 5; ++i) desk.Tick();
  EXPECT_EQ(platform.pointerReads, 0);
  desk.Do(Input::Press(engine::MouseButton::Left));
  platform.pointerReads = 0;
  for (int i = 0; i < 10; ++i) desk.Tick();
  EXPECT_EQ(platform.pointerReads, 10);
  desk.Do(Input::Kind::MascotRelease);
  platform.pointerReads = 0;
  for (int i = 0; i < 5; ++i) desk.Tick();
  EXPECT_EQ(platform.pointerReads, 0);
}

TEST(Forms, ASecondServingIsRefusedWithOneMessage) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  desk.Do(Input::Chosen(MenuItem::N_Ame));
  EXPECT_EQ(platform.Count("ShowMessage"), 0u);
  desk.Do(Input::Chosen(MenuItem::N_Beer));
  desk.Tick();
  EXPECT_EQ(platform.Count("ShowMessage " + std::string(engine::texts::kRefusalText) + " / " +
                           std::string(engine::texts::kRefusalCaption)),
            1u);
}

TEST(Forms, APictureThatFailsToLoadShowsOneErrorBoxWhileTicksGoOn) {
  testing::NullDesk desk(1, Compositor([](std::string_view name) -> Picture {
                           if (name == engine::names::kDango) throw PictureError("broken dango");
                           return testing::Filled(150, 100, 0x336699);
                         }));
  desk.Start();
  auto& platform = desk.platform;
  // The box is modal: the timer keeps firing while it is open.
  platform.duringModal = [&desk] { desk.Tick(20); };
  desk.Do(Input::Chosen(MenuItem::N_Dango));
  for (int i = 0; i < 20; ++i) desk.Tick();
  EXPECT_EQ(platform.Count("ShowError"), 1u);
  EXPECT_EQ(platform.Count("ShowError broken dango"), 1u);
  EXPECT_FALSE(desk.forms.Closed());
}

TEST(Forms, HidingToTheTrayStopsTheTimerAndHidesTheMascot) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  platform.presented.clear();
  desk.Do(Input::Kind::Minimize);
  EXPECT_FALSE(desk.wake) << "no tick is due while the mascot is put away";
  EXPECT_EQ(platform.Count("HideApplicationWindow"), 1u);
  ASSERT_EQ(platform.presented.size(), 1u);
  EXPECT_EQ(platform.presented[0].first, WindowId::Form1);
  EXPECT_FALSE(platform.presented[0].second.visible);
  desk.Do(Input::TrayNotify(engine::kTrayDoubleClick));
  EXPECT_EQ(desk.wake, Forms::kTickInterval);
  EXPECT_TRUE(platform.presented.back().second.visible);
}

TEST(Forms, ExitRemovesTheTrayIconQuitsAndIgnoresLaterEvents) {
  testing::NullDesk desk(1, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  auto& forms = desk.forms;
  desk.Do(Input::Chosen(MenuItem::Exit));
  EXPECT_TRUE(forms.Closed());
  EXPECT_EQ(platform.Count("RemoveTrayIcon"), 1u);
  EXPECT_EQ(platform.Count("Quit"), 1u);
  const std::size_t calls = platform.calls.size();
  desk.Tick();
  desk.Do(Input::Press(engine::MouseButton::Left));
  EXPECT_EQ(platform.calls.size(), calls);
}

}  // namespace
}  // namespace pelmo::ui

namespace pelmo::ui {
namespace {

// Seed 70219 idles for its first half minute, deciding on every tick to stay.
constexpr std::uint32_t kIdleSeed = 70219;

TEST(Forms, TicksForeseenAsQuietAskNothingOfThePlatform) {
  testing::NullDesk desk(kIdleSeed, PlainPictures());
  desk.Start();
  auto& platform = desk.platform;
  auto& forms = desk.forms;
  int foreseen = 0;
  for (int tick = 0; tick < 400;) {
    const int quiet = forms.QuietTicksAhead(50);
    foreseen += quiet;
    platform.calls.clear();
    for (int i = 0; i < quiet; ++i, ++tick) desk.Tick();
    ASSERT_TRUE(platform.calls.empty())
        << "a quiet tick before tick " << tick << " asked for " << platform.calls.front();
    desk.Tick();
    ++tick;
  }
  EXPECT_GT(foreseen, 100) << "an idling mascot has quiet ticks";
}

// An idle mascot lets the desktop sleep; an input in the middle of that sleep
// meets the engine after exactly the ticks whose time had come, and the timer
// then runs none of them twice.
TEST(Forms, AnInputDuringASleepComesAfterTheTicksThatWereDue) {
  testing::NullDesk desk(kIdleSeed, PlainPictures());
  desk.Start();
  desk.Tick();
  ASSERT_TRUE(desk.wake);
  ASSERT_GE(*desk.wake, 4 * Forms::kTickInterval) << "an idle mascot sleeps through quiet ticks";
  std::vector<Input::Kind> steps;
  desk.forms.SetStepObserver([&steps](const Step& step) { steps.push_back(step.input.kind); });
  desk.now += 3 * Forms::kTickInterval;
  desk.Do(Input::Press(engine::MouseButton::Left));
  desk.Tick();
  using Kind = Input::Kind;
  EXPECT_EQ(steps,
            (std::vector{Kind::Tick, Kind::Tick, Kind::Tick, Kind::MascotPress, Kind::Tick}));
  EXPECT_EQ(desk.wake, Forms::kTickInterval) << "a held mascot follows the pointer every tick";
}

TEST(Forms, LookingAheadLeavesTheMascotAsItWas) {
  testing::NullDesk looking(kIdleSeed, PlainPictures());
  testing::NullDesk plain(kIdleSeed, PlainPictures());
  plain.forms.SetQuietLookAhead(0);
  looking.Start();
  plain.Start();
  looking.Tick(600);
  plain.Tick(600);
  EXPECT_EQ(looking.forms.GetEngine().State().tick, plain.forms.GetEngine().State().tick);
  EXPECT_EQ(looking.forms.GetEngine().State().mode, plain.forms.GetEngine().State().mode);
  EXPECT_EQ(looking.platform.calls, plain.platform.calls);
}

TEST(Forms, NoTickIsQuietWhileTheMascotIsHeldOrTheTimerStopped) {
  testing::NullDesk desk(kIdleSeed, PlainPictures());
  desk.Start();
  auto& forms = desk.forms;
  desk.Tick();  // the first tick writes the mode into a text box
  ASSERT_GT(forms.QuietTicksAhead(50), 0);
  desk.Do(Input::Press(engine::MouseButton::Left));
  EXPECT_EQ(forms.QuietTicksAhead(50), 0) << "the held mascot follows the pointer";
  desk.Do(Input::Kind::MascotRelease);
  desk.Do(Input::Kind::Minimize);
  EXPECT_EQ(forms.QuietTicksAhead(50), 0) << "no tick runs while the timer is off";
}

}  // namespace
}  // namespace pelmo::ui
