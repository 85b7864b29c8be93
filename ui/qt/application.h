#pragma once

#include <cstdint>
#include <string>

namespace pelmo::ui::qt {

// Runs Pelmo on the X11 desktop until Form1 closes, recording the session into
// `recordPath` unless it is empty; returns the exit status.
int RunApplication(int argc, char** argv, std::uint32_t seed, const std::string& recordPath);

}  // namespace pelmo::ui::qt
