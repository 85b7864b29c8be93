#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace pelmo::ui {

// What one printed step adds to the state: the cues played since the last line,
// the refusal message if it was shown, the address if one was opened.
struct StepExtras {
  std::vector<engine::CueEvent> cues;
  const engine::MessageBoxRequest* message = nullptr;
  std::string_view openUrl;
};

// One JSON object (no newline) holding the whole state after a step.
std::string StateJson(const engine::Engine& engine, const StepExtras& extras);

// The simulator's lines, built as the steps happen: what the steps played,
// refused and opened gathers until the next line takes it.
class StateLines {
 public:
  void Gather(const engine::Effects& effects);
  std::string Line(const engine::Engine& engine);

 private:
  std::vector<engine::CueEvent> cues_;
  std::optional<engine::MessageBoxRequest> message_;
  std::string openUrl_;
};

}  // namespace pelmo::ui
