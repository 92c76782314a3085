// No file descriptor left (EMFILE), a real fault any user can cause: the
// save and the score file's open show their message and are tried again
// after each key, and go through once descriptors are free again.
#include <gtest/gtest.h>

#include <string>

#include "console/error_numbers.h"
#include "tests/faults/descriptor_exhaustion.h"
#include "tests/faults/fault_scenario.h"
#include "toolkit/error_texts.h"

namespace {

using Call = test::FakeFileSystem::Call;
using faults::DescriptorExhaustion;
using faults::FaultScenario;

const std::string kMessage(toolkit::error_message(console::error::too_many_files));

bool message_shown(const FaultScenario& g) { return g.row(24).find(kMessage) != std::string::npos; }

TEST(NoDescriptors, SaveIsTriedAgainUntilOneIsFree) {
  if (faults::kSanitized) {
    GTEST_SKIP() << "the sanitizers need free descriptors of their own";
  }
  FaultScenario g;
  g.drive_c.write("MODE.PRG", "3,\"C:\"\r\n");
  std::optional<DescriptorExhaustion> exhaustion;
  int lists_before = 0;
  g.keys("1\r\x1b");
  g.at_next_wait([&] {  // at the save screen
    lists_before = g.files.count(Call::list);
    exhaustion.emplace();
  });
  g.keys("\r");
  for (int tries = 1; tries <= 3; ++tries) {
    g.at_next_wait([&, tries] {
      EXPECT_TRUE(message_shown(g));
      EXPECT_EQ(g.files.count(Call::list) - lists_before, tries);  // the folder is looked at first
      exhaustion->give_back();  // long enough to look at the file
      EXPECT_EQ(g.drive_c.read("MODE.PRG"), "3,\"C:\"\r\n");
      if (tries < 3) {
        exhaustion->take_all();
      }
    });
    g.keys("x");
  }
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
  EXPECT_EQ(g.files.count(Call::replace), 1);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"C:\"\r\n");
}

TEST(NoDescriptors, ScoreFileOpenIsTriedAgainUntilOneIsFree) {
  if (faults::kSanitized) {
    GTEST_SKIP() << "the sanitizers need free descriptors of their own";
  }
  FaultScenario g;
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
  std::optional<DescriptorExhaustion> exhaustion;
  g.keys("5\r\r\r");
  g.at_next_wait([&] { exhaustion.emplace(); });  // at the I.D. entry
  g.keys("1001\r");
  g.at_next_wait([&] { EXPECT_TRUE(message_shown(g)); });
  g.keys("x");
  g.at_next_wait([&] {
    EXPECT_TRUE(message_shown(g));
    exhaustion.reset();
  });
  g.keys("x");
  g.at_next_wait([&] { EXPECT_NE(g.row(7).find("NAME : DOE, JANE"), std::string::npos); });
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(g.keyboard.used_up());
}

}  // namespace
