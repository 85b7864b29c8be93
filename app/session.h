#pragma once

#include <cstdint>
#include <string>

namespace pelmo::app {

// How this run is set up beyond its command line, from the environment.
struct Session {
  std::uint32_t seed = 0;  // PELMO_SEED (a test hook, to replay the same behaviour), else the clock
  std::string recordPath;  // PELMO_RECORD: where to record the session; empty for nowhere
};

Session SessionFromEnvironment();

}  // namespace pelmo::app
