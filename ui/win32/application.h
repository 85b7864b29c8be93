#pragma once

#include <cstdint>
#include <string>

namespace pelmo::ui::win32 {

// Runs Pelmo on the Windows desktop until Form1 closes, recording the session
// into `recordPath` unless it is empty; returns the exit status.
int RunApplication(std::uint32_t seed, const std::string& recordPath);

}  // namespace pelmo::ui::win32
