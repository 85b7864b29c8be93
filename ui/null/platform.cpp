#include "ui/null/platform.h"

#include <algorithm>

namespace pelmo::ui::null {

namespace {

constexpr const char* kWindowNames[] = {"Form1", "FoodForm", "RainForm", "SunForm"};

}  // namespace

std::size_t NullPlatform::Count(std::string_view prefix) const {
  return static_cast<std::size_t>(std::count_if(
      calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

void NullPlatform::Clear() {
  calls.clear();
  presented.clear();
}

engine::Point NullPlatform::CursorPos() {
  ++pointerReads;
  return pointer;
}

void NullPlatform::Present(WindowId window, const Presentation& presentation) {
  calls.push_back(std::string("Present ") + kWindowNames[static_cast<std::size_t>(window)]);
  presented.emplace_back(window, presentation);
}

void NullPlatform::PlayCue(std::string_view name) {
  calls.push_back("PlayCue " + std::string(name));
}

void NullPlatform::StopCue() {
  calls.push_back("StopCue");
}

void NullPlatform::SetDragCursor() {
  calls.push_back("SetDragCursor");
}

void NullPlatform::CaptureMouse() {
  calls.push_back("CaptureMouse");
}

void NullPlatform::ReleaseMouse() {
  calls.push_back("ReleaseMouse");
}

void NullPlatform::HideApplicationWindow() {
  calls.push_back("HideApplicationWindow");
}

void NullPlatform::PopupMenu(engine::PopupMenu, engine::Point at) {
  Modal("PopupMenu " + std::to_string(at.x) + "," + std::to_string(at.y));
}

void NullPlatform::MoveFoodFormWithPointer() {
  Modal("MoveFoodFormWithPointer");
}

void NullPlatform::ShowMessage(std::string_view text, std::string_view caption) {
  Modal("ShowMessage " + std::string(text) + " / " + std::string(caption));
}

void NullPlatform::ShowError(std::string_view text) {
  Modal("ShowError " + std::string(text));
}

void NullPlatform::OpenUrl(std::string_view url) {
  calls.push_back("OpenUrl " + std::string(url));
}

void NullPlatform::RemoveTrayIcon() {
  calls.push_back("RemoveTrayIcon");
}

void NullPlatform::Quit() {
  calls.push_back("Quit");
}

void NullPlatform::Modal(std::string call) {
  calls.push_back(std::move(call));
  if (duringModal) duringModal();
}

}  // namespace pelmo::ui::null
