// One scenario on a desktop at 100 % and at 200 %, through the same mapping the
// front-ends use: the engine must not be able to tell the two apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/ui/null_desk.h"
#include "ui/forms.h"

namespace pelmo::ui {
namespace {

// What one presentation showed, in device pixels; `pixels` hashes the picture
// as seen one engine pixel at a time, and `blocks` counts device pixels that
// differ from the engine pixel they lie in.
struct Shown {
  WindowId window;
  bool visible;
  ScreenRect rect;
  std::uint64_t pixels = 0;
  std::size_t blocks = 0;
  bool pixelsChanged = false;
};

// What the desktop was shown, presentation by presentation.
std::vector<Shown> ShownOn(const null::NullPlatform& platform, int n) {
  std::vector<Shown> shown;
  for (const auto& [window, p] : platform.presented) {
    Shown s{window, p.visible, p.rect};
    s.pixelsChanged = p.pixelsChanged;
    if (p.visible && p.buffer != nullptr) {
      const Picture& b = *p.buffer;
      for (std::int32_t y = 0; y < b.height; ++y)
        for (std::int32_t x = 0; x < b.width; ++x) {
          const std::uint32_t block = b.At(x / n * n, y / n * n);
          if (b.At(x, y) != block) ++s.blocks;
          if (x % n == 0 && y % n == 0) s.pixels = s.pixels * 1099511628211u + block;
        }
    }
    shown.push_back(s);
  }
  return shown;
}

auto StateOf(const engine::Engine& e) {
  const engine::MascotState& s = e.State();
  return std::make_tuple(s.food, s.targetX, s.targetY, s.dragging, s.mode, s.tick);
}

struct Played {
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t>>
      states;
  std::vector<engine::Scene> scenes;
  std::vector<Shown> shown;
  std::vector<std::string> calls;
};

// Grabs the mascot, carries it, lets go; serves candy, carries the food beside
// the mascot and lets it walk there and eat; opens the menu; all in device pixels.
Played Play(int n) {
  testing::NullDesk desk(7, Compositor(), n);
  desk.platform.workArea = {0, 0, 1280 * n, 720 * n};
  const engine::Engine& engine = desk.forms.GetEngine();
  Played run;
  std::vector<Shown> shown;
  const auto step = [&](auto&& action) {
    action();
    run.states.push_back(StateOf(engine));
    run.scenes.push_back(engine.GetScene());
    // Taken as they come: a presentation's buffer lasts until the next one.
    for (const Shown& s : ShownOn(desk.platform, n)) shown.push_back(s);
    desk.platform.presented.clear();
  };
  const auto ticks = [&](int count) {
    for (int i = 0; i < count; ++i) step([&] { desk.Tick(); });
  };
  step([&] { desk.Start(); });
  ticks(5);
  desk.platform.pointer = {60 * n + 1, 50 * n + 1};
  step([&] { desk.Do(Input::Press(engine::MouseButton::Left)); });
  for (int i = 1; i <= 6; ++i) {
    desk.platform.pointer = {(60 + 90 * i) * n + (n - 1), (50 + 40 * i) * n};
    ticks(3);
  }
  step([&] { desk.Do(Input::Kind::MascotRelease); });
  ticks(3);
  step([&] { desk.Do(Input::Chosen(MenuItem::N_Ame)); });
  desk.platform.pointer = {300 * n, 200 * n};
  step([&] { desk.Do(Input::Kind::FoodPress); });
  if (desk.platform.Count("MoveFoodFormWithPointer") == 1) {
    // The food window as the desktop shows it, carried by the pointer, off the engine grid.
    const engine::SpriteWindow& food = engine.GetScene().FoodForm;
    const engine::Point moved{(food.Left + 260) * n, (food.Top + 140) * n + (n - 1)};
    step([&] { desk.Do(Input::FoodAt(moved)); });
  }
  ticks(150);
  step([&] { desk.Do(Input::Press(engine::MouseButton::Right)); });
  run.shown = shown;
  for (const std::string& call : desk.platform.calls)
    if (!call.starts_with("Present")) run.calls.push_back(call);
  return run;
}

TEST(ScaledForms, TheSameScenarioAtTwiceTheScaleIsTheSameTwiceAsLarge) {
  const Played one = Play(1);
  const Played two = Play(2);
  ASSERT_EQ(one.states.size(), two.states.size());
  for (std::size_t i = 0; i < one.states.size(); ++i) {
    ASSERT_EQ(one.states[i], two.states[i]) << "step " << i;
    ASSERT_TRUE(one.scenes[i] == two.scenes[i]) << "step " << i;
  }
  // The scenario did what it says: the mascot was carried, walked and ate.
  EXPECT_NE(one.scenes.front().Form1.Left, one.scenes.back().Form1.Left);
  EXPECT_EQ(std::count(one.calls.begin(), one.calls.end(), "CaptureMouse"), 1);

  ASSERT_EQ(one.shown.size(), two.shown.size());
  std::size_t visible = 0;
  for (std::size_t i = 0; i < one.shown.size(); ++i) {
    const Shown& a = one.shown[i];
    const Shown& b = two.shown[i];
    SCOPED_TRACE("presentation " + std::to_string(i));
    ASSERT_EQ(a.window, b.window);
    ASSERT_EQ(a.visible, b.visible);
    if (!a.visible) continue;
    ++visible;
    EXPECT_EQ(b.rect,
              (ScreenRect{2 * a.rect.left, 2 * a.rect.top, 2 * a.rect.width, 2 * a.rect.height}));
    EXPECT_EQ(b.pixels, a.pixels);
    EXPECT_EQ(b.blocks, 0u);
  }
  EXPECT_GT(visible, 100u);

  // The menu opens where the pointer is, which is a device pixel at both scales.
  ASSERT_FALSE(one.calls.empty());
  EXPECT_EQ(one.calls.back(), "PopupMenu 300,200");
  EXPECT_EQ(two.calls.back(), "PopupMenu 600,400");
  EXPECT_EQ(std::vector(one.calls.begin(), one.calls.end() - 1),
            std::vector(two.calls.begin(), two.calls.end() - 1));
}

// A new scale shows every window again at once, though the engine's own pixels
// stay as they were: each at its new size, its pixels anew.
TEST(ScaledForms, ANewScaleShowsEveryWindowAnew) {
  testing::NullDesk desk(7);
  desk.platform.workArea = {0, 0, 1280, 720};
  desk.Start();
  desk.Tick();
  desk.platform.Clear();
  desk.platform.scale = 2;
  desk.platform.workArea = {0, 0, 2560, 1440};  // the same in the engine's pixels
  desk.Do(Input::Kind::DesktopChanged);
  const std::vector<Shown> shown = ShownOn(desk.platform, 2);
  ASSERT_EQ(shown.size(), kWindows.size());
  EXPECT_TRUE(shown[0].visible);
  EXPECT_EQ(shown[0].rect.width, 300);
  EXPECT_EQ(shown[0].rect.height, 200);
  EXPECT_TRUE(shown[0].pixelsChanged);
  EXPECT_EQ(desk.forms.GetEngine().GetScene().Form1.Width, 1280);
}

}  // namespace
}  // namespace pelmo::ui
