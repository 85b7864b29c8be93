#include "tools/scenario.h"

#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace pelmo::tools {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::int64_t Number(std::string_view word, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec == std::errc::result_out_of_range ||
      (ec == std::errc() && ptr == end && (value < low || value > high)))
    throw ScenarioError("'" + std::string(word) + "' is out of range " + std::to_string(low) +
                        " to " + std::to_string(high));
  if (ec != std::errc() || ptr != end)
    throw ScenarioError("'" + std::string(word) + "' is not a whole number");
  return value;
}

void ExpectArgs(const std::vector<std::string_view>& words, std::size_t count) {
  if (words.size() - 1 < count)
    throw ScenarioError("'" + std::string(words[0]) + "' needs " + std::to_string(count) +
                        " argument(s)");
  if (words.size() - 1 > count)
    throw ScenarioError("'" + std::string(words[0]) + "' takes " + std::to_string(count) +
                        " argument(s), got extra '" + std::string(words[count + 1]) + "'");
}

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::optional<Command> ParseCommand(std::string_view line) {
  const std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
  if (words.empty()) return std::nullopt;
  Command c;
  const std::string_view verb = words[0];
  auto numbers = [&](Command::Verb v, std::size_t count, std::int64_t low, std::int64_t high) {
    ExpectArgs(words, count);
    c.verb = v;
    for (std::size_t i = 0; i < count; ++i) c.args[i] = Number(words[i + 1], low, high);
  };
  if (verb == "seed") {
    numbers(Command::Verb::Seed, 1, 0, std::numeric_limits<std::uint32_t>::max());
  } else if (verb == "workarea") {
    numbers(Command::Verb::WorkArea, 4, kMin32, kMax32);
  } else if (verb == "pointer") {
    numbers(Command::Verb::Pointer, 2, kMin32, kMax32);
  } else if (verb == "mascot") {
    numbers(Command::Verb::Mascot, 2, kMin32, kMax32);
  } else if (verb == "food") {
    numbers(Command::Verb::Food, 2, kMin32, kMax32);
  } else if (verb == "tick") {
    if (words.size() == 1) {
      c.verb = Command::Verb::Tick;
      c.args[0] = 1;
    } else {
      numbers(Command::Verb::Tick, 1, 0, kMax32);
    }
  } else if (verb == "press") {
    ExpectArgs(words, 1);
    c.verb = Command::Verb::Press;
    if (words[1] == "left") {
      c.button = engine::MouseButton::Left;
    } else if (words[1] == "middle") {
      c.button = engine::MouseButton::Middle;
    } else if (words[1] == "right") {
      c.button = engine::MouseButton::Right;
    } else {
      throw ScenarioError("unknown button '" + std::string(words[1]) + "' (left, middle or right)");
    }
  } else if (verb == "release") {
    ExpectArgs(words, 0);
    c.verb = Command::Verb::Release;
  } else if (verb == "dblclick") {
    ExpectArgs(words, 0);
    c.verb = Command::Verb::DblClick;
  } else if (verb == "menu") {
    ExpectArgs(words, 1);
    c.verb = Command::Verb::Menu;
    const std::optional<ui::MenuItem> item = ui::MenuItemNamed(words[1]);
    if (!item) throw ScenarioError("unknown menu item '" + std::string(words[1]) + "'");
    c.menuItem = *item;
  } else if (verb == "tray") {
    ExpectArgs(words, 1);
    c.verb = Command::Verb::Tray;
    if (words[1] == "dblclick") {
      c.trayMessage = engine::kTrayDoubleClick;
    } else if (words[1] == "rightup") {
      c.trayMessage = engine::kTrayRightUp;
    } else {
      throw ScenarioError("unknown tray event '" + std::string(words[1]) +
                          "' (dblclick or rightup)");
    }
  } else {
    throw ScenarioError("unknown command '" + std::string(verb) + "'");
  }
  return c;
}

int Simulator::Run(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    std::optional<Command> command;
    try {
      command = ParseCommand(line);
    } catch (const ScenarioError& e) {
      err << "pelmo-sim: line " << number << ": " << e.what() << '\n';
      return 2;
    }
    if (command && Apply(*command, out)) return 0;
  }
  return 0;
}

ui::Forms& Simulator::Started() {
  // The program starts at the first command that is not desktop set-up.
  if (!forms_) {
    forms_.emplace(desktop_, seed_);
    forms_->SetQuietLookAhead(0);
    forms_->SetStepObserver([this](const ui::Step& step) { lines_.Gather(step.effects); });
    forms_->Start(now_);
  }
  return *forms_;
}

bool Simulator::Apply(const Command& c, std::ostream& out) {
  using Verb = Command::Verb;
  using Kind = ui::Input::Kind;
  auto i32 = [&](int k) { return static_cast<std::int32_t>(c.args[k]); };
  switch (c.verb) {
    case Verb::Seed:
      seed_ = static_cast<std::uint32_t>(c.args[0]);
      if (forms_) forms_->EngineForSetUp().Generator().SeedRandom(seed_);
      return false;
    case Verb::WorkArea:
      desktop_.workArea = {i32(0), i32(1), i32(2), i32(3)};
      return false;
    case Verb::Pointer:
      desktop_.pointer = {i32(0), i32(1)};
      return false;
    case Verb::Mascot:
      Started().EngineForSetUp().GetScene().Form1.Left = i32(0);
      forms_->EngineForSetUp().GetScene().Form1.Top = i32(1);
      return false;
    case Verb::Food:
      Started().Handle(ui::Input::FoodAt({i32(0), i32(1)}), now_);
      return false;
    case Verb::Tick:
      Started();
      for (std::int64_t n = 0; n < c.args[0]; ++n) {
        now_ += ui::Forms::kTickInterval;
        forms_->Handle(ui::Input{}, now_);
        if (observer_) observer_(forms_->GetEngine());
        Print(out);
        if (forms_->Closed()) return true;
      }
      return false;
    case Verb::Press:
      return Input(ui::Input::Press(c.button), out);
    case Verb::Release:
      return Input(ui::Input::Of(Kind::MascotRelease), out);
    case Verb::DblClick:
      return Input(ui::Input::Of(Kind::MascotDoubleClick), out);
    case Verb::Menu:
      return Input(ui::Input::Chosen(c.menuItem), out);
    case Verb::Tray:
      return Input(ui::Input::TrayNotify(c.trayMessage), out);
  }
  return false;
}

bool Simulator::Input(const ui::Input& input, std::ostream& out) {
  Started().Handle(input, now_);
  Print(out);
  return forms_->Closed();
}

void Simulator::Print(std::ostream& out) {
  out << lines_.Line(forms_->GetEngine()) << '\n';
  desktop_.Clear();
}

}  // namespace pelmo::tools
