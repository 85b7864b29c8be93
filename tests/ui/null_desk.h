#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "ui/forms.h"
#include "ui/null/platform.h"

namespace pelmo::ui::testing {

// Forms on the desktop of values, with a clock the test moves: each Tick() is
// one Timer1 interval later, and every input happens at the current time.
struct NullDesk {
  null::NullPlatform platform;
  Forms forms;
  std::int64_t now = 0;
  std::optional<std::int64_t> wake;  // what Forms last answered

  explicit NullDesk(std::uint32_t seed, Compositor compositor = Compositor(), int scale = 1)
      : platform(WithScale(scale)), forms(platform, seed, std::move(compositor)) {}

  void Start() { wake = forms.Start(now); }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      now += Forms::kTickInterval;
      wake = forms.Handle(Input{}, now);
    }
  }
  void Do(const Input& input) { wake = forms.Handle(input, now); }
  void Do(Input::Kind kind) { Do(Input::Of(kind)); }

 private:
  static null::NullPlatform WithScale(int scale) {
    null::NullPlatform platform;
    platform.scale = scale;
    return platform;
  }
};

}  // namespace pelmo::ui::testing
