#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "ui/compositor.h"
#include "ui/display_scale.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/platform.h"
#include "ui/tick_schedule.h"

namespace pelmo::ui {

// The application title, also the caption of the general error box and the tray tip.
inline constexpr std::string_view kTitle = "Pelmo";

// One step the engine took, as Forms ran it: for a recorder or the simulator.
struct Step {
  const Input& input;                    // a tick, or the input; positions in engine pixels
  const engine::WorkArea& workArea;      // as read for this step
  std::optional<engine::Point> pointer;  // when the step read it
  const engine::Effects& effects;        // what the step asked of the desktop
  const engine::Engine& engine;          // as the step left it
};

// The one door between a desktop and the mascot, shared by both front-ends and
// the simulator. It keeps Timer1's clock, maps device pixels to the engine's
// and back, runs the engine's handlers, carries out what they asked for and
// presents the windows that changed. Any error escaping a handler is shown
// once, captioned "Pelmo", and the program goes on.
class Forms {
 public:
  static constexpr std::int64_t kTickInterval = 100;  // Timer1, in milliseconds
  // How far ahead quiet ticks are looked for: an idle mascot wakes the program
  // at least this often, and a look ahead costs this many ticks on a copy at most.
  static constexpr int kQuietLookAhead = 50;

  Forms(Platform& platform, std::uint32_t seed, Compositor compositor = Compositor());

  // Shows the windows as they start (Form1 and FoodForm) and starts Timer1.
  // Returns, like Handle, how many milliseconds from `now` to wake Forms with a tick.
  std::optional<std::int64_t> Start(std::int64_t now);

  // Runs the ticks whose time has come and the input, in the order they
  // happened; `now` is milliseconds on one steady clock. Returns how long the
  // front-end may sleep before the next Tick, or nothing while Timer1 is off.
  // A front-end that runs a modal loop inside this call (a menu, a box) must
  // keep delivering Ticks meanwhile, at least every kTickInterval.
  std::optional<std::int64_t> Handle(const Input& input, std::int64_t now);

  // Presents every window as it stands, changed or not: for a front-end whose
  // windows were made anew.
  void PresentAll();

  // How many of the coming ticks, at most `limit`, would change nothing the
  // user sees or hears: only the mascot's inner state.
  int QuietTicksAhead(int limit) const;
  // The simulator wakes for every tick and needs no look ahead.
  void SetQuietLookAhead(int ticks) { lookAhead_ = ticks; }

  void SetStepObserver(std::function<void(const Step&)> observer) {
    observer_ = std::move(observer);
  }

  const engine::Engine& GetEngine() const { return engine_; }
  // For the simulator's test set-up only: behaviour goes through Handle.
  engine::Engine& EngineForSetUp() { return engine_; }
  bool Closed() const { return engine_.GetScene().Form1Closed; }

 private:
  void RunStep(const Input& input);
  void Apply(const Input& input);
  void FollowDesktop();
  void Present(const engine::Effects& fx);
  void Interact(const engine::Effects& fx);
  void ReportError(std::string_view message);
  std::optional<std::int64_t> Wake();

  Platform& platform_;
  Compositor compositor_;
  DisplayScale scale_;
  engine::Engine engine_;
  TickSchedule schedule_{kTickInterval};
  std::int64_t now_ = 0;
  int lookAhead_ = kQuietLookAhead;
  std::function<void(const Step&)> observer_;
  bool errorShowing_ = false;
  bool quit_ = false;
};

}  // namespace pelmo::ui
