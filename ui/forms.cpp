#include "ui/forms.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace pelmo::ui {

using engine::Engine;

Forms::Forms(Platform& platform, std::uint32_t seed, Compositor compositor)
    : platform_(platform),
      compositor_(std::move(compositor)),
      scale_(platform.ScaleFactor()),
      engine_(seed, scale_.ToEngine(platform.GetWorkArea())) {}

std::optional<std::int64_t> Forms::Start(std::int64_t now) {
  now_ = now;
  schedule_.Start(now);
  FollowDesktop();
  try {
    Present({});
  } catch (const std::exception& e) {
    ReportError(e.what());
  }
  return Wake();
}

std::optional<std::int64_t> Forms::Handle(const Input& input, std::int64_t now) {
  // A modal loop inside an earlier call may have run later ticks already.
  now_ = std::max(now_, now);
  if (quit_) return std::nullopt;
  if (input.kind == Input::Kind::Tick) {
    schedule_.BeginTimer();
    while (!quit_ && schedule_.TakeOnTimer(now_)) RunStep(input);
    return Wake();
  }
  // The engine meets ticks and inputs in the order they happened: the quiet
  // ticks whose time has come run first, and the input may make the coming ones loud.
  while (!quit_ && schedule_.TakeBeforeInput(now_)) RunStep(Input{});
  if (quit_) return std::nullopt;
  if (input.kind == Input::Kind::FoodMoved) {
    const engine::Point at = scale_.ToEngine(input.at);
    const engine::SpriteWindow& food = engine_.GetScene().FoodForm;
    if (at != engine::Point{food.Left, food.Top}) RunStep(Input::FoodAt(at));
  } else {
    RunStep(input);
  }
  return Wake();
}

std::optional<std::int64_t> Forms::Wake() {
  if (quit_ || !schedule_.Active()) return std::nullopt;
  return schedule_.Plan(QuietTicksAhead(lookAhead_), now_);
}

// The engine pixel values (a food's place) are in `input` already.
void Forms::RunStep(const Input& input) {
  engine::Scene& scene = engine_.GetScene();
  FollowDesktop();
  // Only the drag-follow step looks at the pointer; asking the display server
  // for it on every tick of an idle mascot would cost a round trip for nothing.
  std::optional<engine::Point> pointer;
  if (engine_.State().dragging == 1) {
    pointer = scale_.ToEngine(platform_.CursorPos());
    scene.pointer = *pointer;
  }
  // What a handler wrote before it failed stays, as it would on the desktop.
  std::string error;
  try {
    Apply(input);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Taken out first: the modal steps below let ticks run meanwhile.
  const engine::Effects fx = std::exchange(scene.effects, {});
  try {
    Present(fx);
  } catch (const std::exception& e) {
    if (error.empty()) error = e.what();
  }
  // Told before any modal loop, whose ticks come after this step.
  if (observer_) observer_(Step{input, scene.workArea, pointer, fx, engine_});
  if (!error.empty()) ReportError(error);
  if (quit_) return;
  try {
    Interact(fx);
  } catch (const std::exception& e) {
    ReportError(e.what());
  }
}

void Forms::Apply(const Input& input) {
  engine::Scene& scene = engine_.GetScene();
  switch (input.kind) {
    case Input::Kind::Tick:
      return engine_.FireTimer1();
    case Input::Kind::MascotPress:
      return engine_.PelmoImgMouseDown(input.button);
    case Input::Kind::MascotRelease:
      return engine_.PelmoImgMouseUp();
    case Input::Kind::MascotDoubleClick:
      // What a toolkit delivers for the second press of a double-click.
      engine_.EndClick();
      return engine_.PelmoImgMouseDown(engine::MouseButton::Left);
    case Input::Kind::FoodPress:
      return engine_.FoodImgMouseDown();
    case Input::Kind::FoodMoved:
      scene.FoodForm.Left = input.at.x;
      scene.FoodForm.Top = input.at.y;
      return;
    case Input::Kind::Tray:
      return engine_.TrayNotify(input.trayCode);
    case Input::Kind::Minimize:
      return engine_.HideToTray();
    case Input::Kind::Restore:
      return engine_.ShowFromTray();
    case Input::Kind::DesktopChanged:
      // A new scale changes the work area in the engine's pixels, and every
      // window on the screen though none in the engine.
      if (scale_.SetFactor(platform_.ScaleFactor())) {
        FollowDesktop();
        PresentAll();
      }
      return;
    case Input::Kind::Menu:
      break;
  }
  switch (input.item) {
    case MenuItem::End:
      return engine_.EndClick();
    case MenuItem::PopMini:
      return engine_.PopMiniClick();
    case MenuItem::N_Ame:
      return engine_.N_AmeClick();
    case MenuItem::N_Naruto:
      return engine_.N_NarutoClick();
    case MenuItem::N_Dango:
      return engine_.N_DangoClick();
    case MenuItem::N_Beer:
      return engine_.N_BeerClick();
    case MenuItem::Open:
      return engine_.OpenClick();
    case MenuItem::Exit:
      return engine_.ExitClick();
    case MenuItem::N_URL:
      return engine_.N_URLClick();
    case MenuItem::None:
    case MenuItem::MainFood:
      return;
  }
}

// Form1 spans the work area so that nothing the mascot draws is cut off; a
// panel or a screen that changes the area must not leave it clipped to the old one.
void Forms::FollowDesktop() {
  engine::Scene& scene = engine_.GetScene();
  const engine::WorkArea area = scale_.ToEngine(platform_.GetWorkArea());
  if (area == scene.workArea) return;
  scene.workArea = area;
  const engine::Scene fresh = engine::InitialScene(area);
  scene.Form1.Width = fresh.Form1.Width;
  scene.Form1.Height = fresh.Form1.Height;
}

void Forms::Present(const engine::Effects& fx) {
  const engine::Scene& scene = engine_.GetScene();
  for (const engine::CueEvent& cue : fx.cues) {
    if (cue.kind == engine::CueEvent::Kind::Stop) {
      platform_.StopCue();
    } else {
      platform_.PlayCue(cue.name);
    }
  }
  if (fx.releaseCapture) platform_.ReleaseMouse();
  if (fx.captureMouse) platform_.CaptureMouse();
  if (fx.dragCursor) platform_.SetDragCursor();
  if (fx.hideApplicationWindow) platform_.HideApplicationWindow();
  if (scene.Timer1Enabled && !schedule_.Active()) schedule_.Start(now_);
  if (!scene.Timer1Enabled) schedule_.Stop();
  if (scene.Form1Closed) {
    quit_ = true;
    platform_.RemoveTrayIcon();
    platform_.Quit();
    return;
  }
  for (WindowId window : kWindows) {
    const Presentation presentation = compositor_.Present(window, scene);
    if (presentation.changed) platform_.Present(window, scale_.ToDevice(window, presentation));
  }
}

void Forms::Interact(const engine::Effects& fx) {
  if (!fx.openUrl.empty()) platform_.OpenUrl(fx.openUrl);
  for (const engine::MessageBoxRequest& message : fx.messages)
    platform_.ShowMessage(message.text, message.caption);
  if (fx.popup != engine::PopupMenu::None) platform_.PopupMenu(fx.popup, platform_.CursorPos());
  if (fx.moveFoodForm) platform_.MoveFoodFormWithPointer();
}

void Forms::PresentAll() {
  if (quit_) return;
  for (WindowId window : kWindows)
    platform_.Present(window,
                      scale_.ToDevice(window, compositor_.Present(window, engine_.GetScene())));
}

// The timer goes on while the box is open, and a fault that repeats on every
// tick must not pile up a box per tick.
void Forms::ReportError(std::string_view message) {
  if (errorShowing_) return;
  errorShowing_ = true;
  platform_.ShowError(message);
  errorShowing_ = false;
}

// The ticks are tried on a copy of the engine, so the real one is untouched.
int Forms::QuietTicksAhead(int limit) const {
  // A held mascot follows the pointer, which cannot be known ahead.
  if (limit <= 0 || quit_ || !schedule_.Active() || engine_.State().dragging != 0) return 0;
  // A tick writes no inputs, so any difference in the Scene is something shown,
  // played or asked of the platform.
  Engine ahead = engine_;
  for (int quiet = 0; quiet < limit; ++quiet) {
    try {
      ahead.FireTimer1();
    } catch (const std::exception&) {
      return quiet;  // the real tick will report it
    }
    if (!(ahead.GetScene() == engine_.GetScene())) return quiet;
  }
  return limit;
}

}  // namespace pelmo::ui
