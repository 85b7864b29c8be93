// The simulator's output is a contract other tools read: the same scenario must
// print the same bytes from one version to the next. The recorded digests were
// taken from the simulator as it stood; set PELMO_WRITE_GOLDEN=1 to record anew
// after a change that is meant to alter behaviour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "tools/scenario.h"

namespace pelmo::tools {
namespace {

const std::filesystem::path kSource = PELMO_SOURCE_DIR;
const std::filesystem::path kGolden = kSource / "tests/tools/sim_golden.txt";

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
  return hash;
}

std::string Digest(const std::string& scenario) {
  std::istringstream in(scenario);
  std::ostringstream out, err;
  const int status = Simulator().Run(in, out, err);
  std::ostringstream digest;
  digest << std::hex << Fnv1a(out.str()) << ' ' << std::dec << status;
  return digest.str();
}

// A user who mostly leaves the mascot alone, now and then serves food where it
// can reach it, picks it up, clicks the tray; the desktop is set only at the start.
std::string RandomScenario(std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto pick = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
  std::ostringstream s;
  s << "seed " << random() << '\n';
  const std::int32_t width = 640 + pick(1400), height = 480 + pick(800);
  s << "workarea " << pick(100) << ' ' << pick(60) << ' ' << width << ' ' << height << '\n';
  s << "pointer " << pick(width) << ' ' << pick(height) << '\n';
  if (pick(2) == 0) s << "mascot " << pick(width) - 75 << ' ' << pick(height) - 50 << '\n';
  static constexpr const char* kMenus[] = {"N_Ame", "N_Naruto", "N_Dango", "N_Beer", "PopMini",
                                           "Open",  "End",      "N_URL",   "Exit"};
  for (int step = 0; step < 120; ++step) {
    const std::int32_t roll = pick(100);
    if (roll < 40) {
      s << "tick " << 1 + pick(60) << '\n';
    } else if (roll < 52) {
      s << "pointer " << pick(width + 200) - 100 << ' ' << pick(height + 200) - 100 << '\n';
    } else if (roll < 60) {
      static constexpr const char* kButtons[] = {"left", "middle", "right"};
      s << "press " << kButtons[pick(3)] << '\n';
    } else if (roll < 68) {
      s << "release\n";
    } else if (roll < 71) {
      s << "dblclick\n";
    } else if (roll < 80) {
      s << "menu " << kMenus[pick(roll < 78 ? 6 : 9)] << '\n';
    } else if (roll < 90) {
      s << "food " << pick(width) << ' ' << pick(height) << '\n';
    } else if (roll < 95) {
      s << "tray " << (pick(2) == 0 ? "dblclick" : "rightup") << '\n';
    } else if (roll < 97) {
      s << "mascot " << pick(width) - 75 << ' ' << pick(height) - 50 << '\n';
    } else {
      s << "seed " << random() << '\n';
    }
  }
  return s.str();
}

std::map<std::string, std::string> Scenarios() {
  std::map<std::string, std::string> scenarios;
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "docs/storyboards")) {
    if (entry.path().extension() != ".scenario") continue;
    std::ifstream file(entry.path());
    scenarios["storyboard-" + entry.path().stem().string()] =
        std::string(std::istreambuf_iterator<char>(file), {});
  }
  for (std::uint32_t seed = 1; seed <= 300; ++seed)
    scenarios["random-" + std::to_string(seed)] = RandomScenario(seed);
  return scenarios;
}

TEST(SimulatorOutput, IsByteForByteWhatItWas) {
  const std::map<std::string, std::string> scenarios = Scenarios();
  if (std::getenv("PELMO_WRITE_GOLDEN") != nullptr) {
    std::ofstream golden(kGolden);
    for (const auto& [name, scenario] : scenarios)
      golden << name << ' ' << Digest(scenario) << '\n';
    GTEST_SKIP() << "recorded " << kGolden;
  }
  std::ifstream golden(kGolden);
  std::map<std::string, std::string> recorded;
  for (std::string name, hash, status; golden >> name >> hash >> status;)
    recorded[name] = hash + ' ' + status;
  ASSERT_EQ(recorded.size(), scenarios.size()) << "read " << kGolden;
  for (const auto& [name, scenario] : scenarios)
    EXPECT_EQ(Digest(scenario), recorded[name]) << name << ":\n" << scenario;
}

}  // namespace
}  // namespace pelmo::tools
