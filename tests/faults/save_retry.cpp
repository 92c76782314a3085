/*
 * Checks a save that is refused several times and then succeeds. The keys and the checks between
 * them are lined up first, and g.run() then plays them against the folder that `fail` broke.
 */
#include "tests/faults/save_retry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/faults/fault_scenario.h"
#include "tests/faults/read_back.h"

namespace faults {
namespace {

using Call = test::FakeFileSystem::Call;

constexpr int kRefusedTries = 3;

}  // namespace

void expect_save_retried_until_healed(const std::string& folder, std::string_view message,
                                      const std::function<void()>& fail,
                                      const std::function<void()>& heal) {
  const std::filesystem::path mode_file = std::filesystem::path(folder) / "MODE.PRG";
  std::ofstream(mode_file, std::ios::binary) << kOldModeFile;
  // Listed before fail(), while the folder is still intact, as the baseline for the last check.
  const std::set<std::string> names_before = names_in(folder);
  fail();
  FaultScenario g(folder);
  g.keys("1\r\x1b\r");  // mode 1 over mode 3, leave, save
  for (int tries = 1; tries <= kRefusedTries; ++tries) {
    // `tries` is copied because the check runs later, inside g.run(), when the loop is over.
    g.at_next_wait([&, tries] {
      SCOPED_TRACE("try " + std::to_string(tries));
      EXPECT_EQ(trimmed(g.row(24)), message);
      EXPECT_EQ(g.files.count(Call::replace), tries);
      EXPECT_EQ(bytes_of(mode_file), kOldModeFile);
      // Healing follows the third refusal's checks, so the third "x" starts the fourth try, the
      // one that succeeds.
      if (tries == kRefusedTries) {
        heal();
      }
    });
    g.keys("x");
  }
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());  // every check above was made
  EXPECT_EQ(g.files.count(Call::replace), kRefusedTries + 1);
  EXPECT_EQ(bytes_of(mode_file), kNewModeFile);
  EXPECT_EQ(names_in(folder), names_before);
}

}  // namespace faults
