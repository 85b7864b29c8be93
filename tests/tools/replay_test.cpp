// A session recorded on a desktop replays in the simulator to the same states:
// the recording is what a user sends with a bug report.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/null_desk.h"
#include "tools/scenario.h"
#include "ui/session_recorder.h"

namespace pelmo::tools {
namespace {

using ui::Input;

// Checks each recorded digest against the lines the simulator printed for
// that command; returns how many state lines were checked.
std::size_t CheckReplay(const std::string& recording) {
  std::istringstream in(recording);
  std::ostringstream out, err;
  EXPECT_EQ(Simulator().Run(in, out, err), 0) << err.str();
  std::istringstream printed(out.str());
  std::istringstream lines(recording);
  std::size_t checked = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t mark = line.find(" # ");
    if (mark == std::string::npos || line.starts_with("#")) continue;
    const std::optional<Command> command = ParseCommand(line);
    EXPECT_TRUE(command) << line;
    const std::int64_t count = command->verb == Command::Verb::Tick ? command->args[0] : 1;
    std::uint64_t digest = ui::SessionRecorder::kEmptyDigest;
    for (std::int64_t i = 0; i < count; ++i) {
      std::string state;
      EXPECT_TRUE(std::getline(printed, state)) << "the replay ended before " << line;
      digest = ui::SessionRecorder::Digest(digest, state);
      ++checked;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    EXPECT_EQ(line.substr(mark + 3), hex) << "states differ at: " << line;
  }
  return checked;
}

// A user at 200 % who leaves the mascot idle (so ticks are slept through and
// run in bursts), carries it, serves and carries food, is refused a second
// serving, puts it away and calls it back, and changes the desktop meanwhile.
TEST(Replay, ARecordedSessionReplaysToTheSameStates) {
  std::ostringstream recording;
  {
    ui::testing::NullDesk desk(4242, ui::Compositor(), 2);
    desk.platform.workArea = {0, 0, 2560, 1600};
    ui::SessionRecorder recorder(recording, 4242, desk.forms.GetEngine().GetScene().workArea);
    desk.forms.SetStepObserver([&recorder](const ui::Step& step) { recorder.Record(step); });
    desk.platform.duringModal = [&desk] { desk.Tick(3); };
    desk.Start();
    // Woken only when Forms asks: the quiet ticks run late, in bursts.
    const auto idle = [&desk](std::int64_t ms) {
      const std::int64_t until = desk.now + ms;
      while (desk.wake && desk.now + *desk.wake <= until) {
        desk.now += *desk.wake;
        desk.wake = desk.forms.Handle(Input{}, desk.now);
      }
      desk.now = until;
    };
    idle(20000);
    desk.platform.pointer = {301, 201};
    desk.Do(Input::Press(engine::MouseButton::Left));
    for (int i = 0; i < 8; ++i) {
      desk.platform.pointer = {301 + 40 * i, 201 + 17 * i};
      desk.Tick();
    }
    desk.Do(Input::Kind::MascotRelease);
    idle(3000);
    desk.Do(Input::Chosen(ui::MenuItem::N_Dango));
    desk.Do(Input::Kind::FoodPress);
    desk.Do(Input::FoodAt({801, 503}));
    desk.Tick();
    desk.Do(Input::FoodAt({905, 641}));
    desk.Do(Input::Chosen(ui::MenuItem::N_Beer));  // refused with a box
    desk.platform.workArea = {0, 0, 2400, 1500};
    desk.Do(Input::Kind::DesktopChanged);
    idle(30000);
    desk.Do(Input::Kind::Minimize);
    idle(2000);
    desk.Do(Input::Kind::Restore);
    desk.Do(Input::TrayNotify(512));  // a pointer move over the icon: no trace
    desk.Do(Input::TrayNotify(engine::kTrayRightUp));
    idle(10000);
    desk.Do(Input::Chosen(ui::MenuItem::End));
    idle(20000);
    EXPECT_TRUE(desk.forms.Closed());
  }
  const std::string text = recording.str();
  EXPECT_NE(text.find("\nworkarea 0 0 1200 750\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nfood 452 320\n"), std::string::npos) << "in the engine's pixels";
  EXPECT_NE(text.find("\nmenu PopMini #"), std::string::npos);
  EXPECT_GT(CheckReplay(text), 600u);
}

}  // namespace
}  // namespace pelmo::tools
