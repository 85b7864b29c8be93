#include "app/session.h"

#include <cstdlib>
#include <ctime>

namespace pelmo::app {

Session SessionFromEnvironment() {
  Session session;
  session.seed = static_cast<std::uint32_t>(std::time(nullptr));
  const char* seed = std::getenv("PELMO_SEED");
  if (seed != nullptr && *seed >= '0' && *seed <= '9') {
    char* end = nullptr;
    const unsigned long long given = std::strtoull(seed, &end, 10);
    if (*end == '\0' && given <= 0xFFFFFFFFULL) session.seed = static_cast<std::uint32_t>(given);
  }
  if (const char* path = std::getenv("PELMO_RECORD")) session.recordPath = path;
  return session;
}

}  // namespace pelmo::app
