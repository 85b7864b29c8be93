#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/geometry.h"
#include "ui/forms.h"
#include "ui/state_json.h"

namespace pelmo::ui {

// Writes a session as pelmo-sim's scenario: the seed, the work area, and every
// input with the ticks between them, in engine pixels. Replayed, it takes the
// mascot through the same states. Each line that prints in the simulator
// carries, after "#", a digest of the state lines the simulator prints for it,
// so a replay can be checked step by step. Lines are flushed as they are
// written; ticks at least once a second, so a crash keeps nearly all of it.
class SessionRecorder {
 public:
  SessionRecorder(std::ostream& out, std::uint32_t seed, const engine::WorkArea& area);
  ~SessionRecorder();

  void Record(const Step& step);

  // FNV-1a, 64 bits, over each state line and its newline.
  static std::uint64_t Digest(std::uint64_t digest, std::string_view line);
  static constexpr std::uint64_t kEmptyDigest = 0xcbf29ce484222325ULL;

 private:
  void FollowDesktop(const Step& step);
  void WriteTicks();
  void Write(std::string_view command, const engine::Engine& engine);

  std::ostream& out_;
  engine::WorkArea area_;
  std::optional<engine::Point> pointer_;
  StateLines lines_;
  int ticks_ = 0;
  std::uint64_t tickDigest_ = kEmptyDigest;
};

// A session recorded into a file for as long as this object lives.
class SessionFile {
 public:
  // Throws std::runtime_error naming the file when it cannot be written.
  SessionFile(const std::string& path, std::uint32_t seed, Forms& forms);
  ~SessionFile();

 private:
  Forms& forms_;
  std::ofstream file_;
  std::optional<SessionRecorder> recorder_;
};

}  // namespace pelmo::ui
