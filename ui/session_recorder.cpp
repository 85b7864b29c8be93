#include "ui/session_recorder.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace pelmo::ui {

namespace {

constexpr int kTicksPerLine = 10;  // a second of Timer1

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string Numbers(std::initializer_list<std::int32_t> values) {
  std::string text;
  for (std::int32_t v : values) text += ' ' + std::to_string(v);
  return text;
}

std::string_view ButtonName(engine::MouseButton button) {
  switch (button) {
    case engine::MouseButton::Left:
      return "left";
    case engine::MouseButton::Right:
      return "right";
    case engine::MouseButton::Middle:
      return "middle";
  }
  return "left";
}

// The simulator's command for an input that prints a state line; empty for
// one the engine takes without a trace (a press on the food, an unknown
// tray code, a menu item with no handler).
std::string Command(const Input& input) {
  using Kind = Input::Kind;
  switch (input.kind) {
    case Kind::MascotPress:
      return "press " + std::string(ButtonName(input.button));
    case Kind::MascotRelease:
      return "release";
    case Kind::MascotDoubleClick:
      return "dblclick";
    case Kind::Menu:
      return MenuItemName(input.item).empty() ? ""
                                              : "menu " + std::string(MenuItemName(input.item));
    case Kind::Tray:
      if (input.trayCode == engine::kTrayDoubleClick) return "tray dblclick";
      if (input.trayCode == engine::kTrayRightUp) return "tray rightup";
      return "";
    // Minimizing and restoring run the same handlers as these two items.
    case Kind::Minimize:
      return "menu PopMini";
    case Kind::Restore:
      return "menu Open";
    case Kind::Tick:
    case Kind::FoodPress:
    case Kind::FoodMoved:
    case Kind::DesktopChanged:
      break;
  }
  return "";
}

}  // namespace

SessionRecorder::SessionRecorder(std::ostream& out, std::uint32_t seed,
                                 const engine::WorkArea& area)
    : out_(out), area_(area) {
  out_ << "# A Pelmo session: replay it with  pelmo-sim < FILE\n"
       << "seed " << seed << "\nworkarea" << Numbers({area.left, area.top, area.right, area.bottom})
       << '\n';
  out_.flush();
}

SessionRecorder::~SessionRecorder() {
  WriteTicks();
}

std::uint64_t SessionRecorder::Digest(std::uint64_t digest, std::string_view line) {
  for (unsigned char c : line) digest = (digest ^ c) * 0x100000001b3ULL;
  return (digest ^ static_cast<unsigned char>('\n')) * 0x100000001b3ULL;
}

void SessionRecorder::Record(const Step& step) {
  FollowDesktop(step);
  lines_.Gather(step.effects);
  if (step.input.kind == Input::Kind::Tick) {
    tickDigest_ = Digest(tickDigest_, lines_.Line(step.engine));
    if (++ticks_ == kTicksPerLine) WriteTicks();
    return;
  }
  if (step.input.kind == Input::Kind::FoodMoved) {
    WriteTicks();
    out_ << "food" << Numbers({step.input.at.x, step.input.at.y}) << '\n';
    out_.flush();
    return;
  }
  const std::string command = Command(step.input);
  if (!command.empty()) Write(command, step.engine);
}

// The simulator reads the work area and the pointer at the step after these
// lines, as the program read them at this one.
void SessionRecorder::FollowDesktop(const Step& step) {
  const bool newArea = step.workArea != area_;
  const bool newPointer = step.pointer && step.pointer != pointer_;
  if (!newArea && !newPointer) return;
  WriteTicks();
  if (newArea) {
    area_ = step.workArea;
    out_ << "workarea" << Numbers({area_.left, area_.top, area_.right, area_.bottom}) << '\n';
  }
  if (newPointer) {
    pointer_ = step.pointer;
    out_ << "pointer" << Numbers({pointer_->x, pointer_->y}) << '\n';
  }
}

void SessionRecorder::WriteTicks() {
  if (ticks_ == 0) return;
  out_ << "tick " << ticks_ << " # " << Hex(tickDigest_) << '\n';
  out_.flush();
  ticks_ = 0;
  tickDigest_ = kEmptyDigest;
}

void SessionRecorder::Write(std::string_view command, const engine::Engine& engine) {
  WriteTicks();
  out_ << command << " # " << Hex(Digest(kEmptyDigest, lines_.Line(engine))) << '\n';
  out_.flush();
}

SessionFile::SessionFile(const std::string& path, std::uint32_t seed, Forms& forms)
    : forms_(forms), file_(path, std::ios::out | std::ios::trunc | std::ios::binary) {
  if (!file_) throw std::runtime_error("Pelmo cannot write its recording to " + path + ".");
  recorder_.emplace(file_, seed, forms.GetEngine().GetScene().workArea);
  forms.SetStepObserver([this](const Step& step) { recorder_->Record(step); });
}

SessionFile::~SessionFile() {
  forms_.SetStepObserver(nullptr);
}

}  // namespace pelmo::ui
