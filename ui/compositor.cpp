#include "ui/compositor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/paint.h"
#include "ui/recent_frames.h"
#include "ui/window_layout.h"

namespace pelmo::ui {

namespace {

// Everything a window's pixels depend on (not where the window is, nor whether it shows).
struct ContentValues {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::array<engine::ImageControl, 2> controls{};
  bool operator==(const ContentValues&) const = default;
};

struct WindowValues {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  bool Visible = false;
  ContentValues content;
  bool operator==(const WindowValues&) const = default;
};

WindowValues ValuesOf(const WindowView& view) {
  WindowValues v{view.window->Left,
                 view.window->Top,
                 view.window->Visible,
                 {view.window->Width, view.window->Height, {}}};
  for (std::size_t i = 0; i < view.controlCount; ++i) {
    v.content.controls[i] = *view.controls[i].control;
  }
  return v;
}

Rect64 WindowRect(const engine::SpriteWindow& window) {
  return Rect64::Sized(0, 0, window.Width, window.Height);
}

Rect64 ControlRect(const ControlView& view, const engine::SpriteWindow& window) {
  if (view.alignClient) return WindowRect(window);
  const engine::ImageControl& c = *view.control;
  return Rect64::Sized(c.Left, c.Top, c.Width, c.Height);
}

std::int64_t PixelsOf(const Picture& picture) {
  return static_cast<std::int64_t>(picture.width) * picture.height;
}

struct NamedPicture {
  std::string name;
  Picture picture;
};

// The picture an image control holds, as the control itself would: it changes
// only when a different name is loaded, and a failed load keeps the old one.
struct HeldPicture {
  bool holding = false;               // the front of `recent` is the control's picture
  RecentFrames<NamedPicture> recent;  // the pictures decoded last
  std::string failedName;

  const Picture& Current() const { return recent.Front().picture; }
};

// A composed window kept for reuse: a walk flips between two pictures, and
// composing one of them again on every tick would redo identical work.
struct ComposedFrame {
  ContentValues content;
  Canvas canvas;
  std::uint64_t id = 0;  // equal ids, equal pixels
  bool exact = false;    // shows what `content` names (no failed load stood in for it)
};

struct WindowState {
  bool presentedOnce = false;
  WindowValues presented;  // as last handed out
  std::uint64_t presentedFrame = 0;
  RecentFrames<ComposedFrame> frames;  // the front is current
  std::array<HeldPicture, 2> held;

  const Canvas& Current() const { return frames.Front().canvas; }
};

}  // namespace

struct Compositor::Impl {
  Loader loader;
  std::array<WindowState, kWindows.size()> windows;
  std::uint64_t lastFrameId = 0;

  void UpdateHeld(HeldPicture& held, std::string_view wanted, std::optional<std::string>& error);
  void Recompose(WindowState& state, const WindowView& view, const ContentValues& content);
};

void Compositor::Impl::UpdateHeld(HeldPicture& held, std::string_view wanted,
                                  std::optional<std::string>& error) {
  if (wanted.empty()) {
    held.holding = false;
    held.failedName.clear();
    return;
  }
  if ((held.holding && wanted == held.recent.Front().name) || wanted == held.failedName) return;
  if (!held.recent.BringToFront([wanted](const NamedPicture& p) { return p.name == wanted; })) {
    try {
      held.recent.PushFront(NamedPicture{std::string(wanted), loader(wanted)});
    } catch (const std::exception& e) {
      held.failedName = wanted;
      if (!error) error = e.what();
      return;
    }
  }
  held.recent.DropLargeBehindFront([](const NamedPicture& p) { return PixelsOf(p.picture); });
  held.holding = true;
  held.failedName.clear();
}

// Leaves the state consistent before reporting a failed load, so that the same
// failure is reported once and not again on every tick that follows.
void Compositor::Impl::Recompose(WindowState& state, const WindowView& view,
                                 const ContentValues& content) {
  std::optional<std::string> error;
  const Rect64 window = WindowRect(*view.window);
  Rect64 area;
  bool exact = true;
  for (std::size_t i = 0; i < view.controlCount; ++i) {
    const std::string_view wanted = view.controls[i].control->Picture;
    HeldPicture& held = state.held[i];
    UpdateHeld(held, wanted, error);
    exact = exact &&
            (wanted.empty() ? !held.holding : held.holding && held.recent.Front().name == wanted);
    if (held.holding) {
      area = Bound(area, Intersect(ControlRect(view.controls[i], *view.window), window));
    }
  }

  if (exact) {
    if (state.frames.BringToFront(
            [&](const ComposedFrame& f) { return f.exact && f.content == content; })) {
      state.frames.DropLargeBehindFront(
          [](const ComposedFrame& f) { return PixelsOf(f.canvas.pixels); });
      return;
    }
  }

  if (area.Width() * area.Height() > kMaxComposedPixels) {
    if (!error) error = TooLargeToDraw(view.name, area.Width(), area.Height());
    area = {};
  }

  ComposedFrame frame = state.frames.Recycled();  // its buffer is reused
  frame.content = content;
  frame.exact = exact && !error;
  ResetCanvas(frame.canvas, area);
  for (std::size_t i = 0; i < view.controlCount; ++i) {
    if (!state.held[i].holding) continue;
    DrawImage(frame.canvas, window, ControlRect(view.controls[i], *view.window),
              *view.controls[i].control, state.held[i].Current());
  }
  const bool samePixels = !state.frames.Empty() &&
                          state.Current().pixels.width == frame.canvas.pixels.width &&
                          state.Current().pixels.height == frame.canvas.pixels.height &&
                          state.Current().pixels.pixels == frame.canvas.pixels.pixels;
  frame.id = samePixels ? state.frames.Front().id : ++lastFrameId;
  state.frames.PushFront(std::move(frame));
  state.frames.DropLargeBehindFront(
      [](const ComposedFrame& f) { return PixelsOf(f.canvas.pixels); });
  if (error) throw PictureError(*error);
}

namespace {

Presentation Describe(const WindowState& state, const WindowValues& values) {
  if (!values.Visible) return {};
  const Rect64& area = state.Current().area;
  Presentation p;
  p.visible = true;
  p.rect = {engine::Add32(values.Left, static_cast<std::int32_t>(area.left)),
            engine::Add32(values.Top, static_cast<std::int32_t>(area.top)),
            static_cast<std::int32_t>(area.Width()), static_cast<std::int32_t>(area.Height())};
  p.buffer = &state.Current().pixels;
  p.frameId = state.frames.Front().id;
  return p;
}

}  // namespace

Compositor::Compositor(Loader loader) : impl_(std::make_unique<Impl>()) {
  impl_->loader = std::move(loader);
}

Compositor::~Compositor() = default;
Compositor::Compositor(Compositor&&) noexcept = default;
Compositor& Compositor::operator=(Compositor&&) noexcept = default;

Presentation Compositor::Present(WindowId window, const engine::Scene& scene) {
  WindowState& state = impl_->windows[static_cast<std::size_t>(window)];
  const WindowView view = ViewOf(window, scene);
  const WindowValues now = ValuesOf(view);
  if (state.presentedOnce && now == state.presented) return Describe(state, now);

  if (!now.Visible) {
    // A hidden window stays hidden whatever else changes; it is composed when shown.
    const bool changed = !state.presentedOnce || state.presented.Visible;
    state.presented = now;
    state.presentedOnce = true;
    Presentation p;
    p.changed = changed;
    return p;
  }
  if (state.frames.Empty() || !(state.frames.Front().content == now.content)) {
    impl_->Recompose(state, view, now.content);
  }
  state.presented = now;
  state.presentedOnce = true;
  Presentation p = Describe(state, now);
  p.changed = true;
  p.pixelsChanged = p.frameId != std::exchange(state.presentedFrame, p.frameId);
  return p;
}

Picture Compositor::ComposeWindow(WindowId window, const engine::Scene& scene) {
  const WindowView view = ViewOf(window, scene);
  const Rect64 windowRect = WindowRect(*view.window);
  if (windowRect.Width() * windowRect.Height() > kMaxComposedPixels) {
    throw PictureError(TooLargeToDraw(view.name, windowRect.Width(), windowRect.Height()));
  }
  Canvas canvas;
  ResetCanvas(canvas, windowRect);
  for (std::size_t i = 0; i < view.controlCount; ++i) {
    const engine::ImageControl& control = *view.controls[i].control;
    if (control.Picture.empty()) continue;
    DrawImage(canvas, windowRect, ControlRect(view.controls[i], *view.window), control,
              impl_->loader(control.Picture));
  }
  return std::move(canvas.pixels);
}

}  // namespace pelmo::ui
