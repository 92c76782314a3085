// Much more than a diskette held: thousands of score files on the drive,
// and a score file with a million page numbers. The program stays on its
// 80 x 25 screen and goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/faults/fault_scenario.h"

namespace {

using faults::FaultScenario;

TEST(Volume, AListingOfThousandsOfFilesScrollsAndTheProgramGoesOn) {
  FaultScenario g;
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  for (int id = 10000; id < 13000; ++id) {
    g.drive_c.write(std::to_string(id) + ".ECG", "X,DOE,JANE," + std::to_string(id) + ",1,1,1\r\n");
  }
  g.keys("5\r\r");
  g.at_next_wait([&] {
    EXPECT_NE(g.row(25).find("PRESS ENTER TO CONTINUE"), std::string::npos);
    EXPECT_NE(g.screen().to_text().find("12999.ECG"), std::string::npos);  // the end, scrolled to
  });
  g.keys("\r12999\r");
  g.at_next_wait([&] { EXPECT_NE(g.row(8).find("NUMBER : 12999"), std::string::npos); });
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_TRUE(g.keyboard.used_up());
}

TEST(Volume, AMillionPageNumbersAreReadInAFewSeconds) {
  FaultScenario g;
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  std::string content = "X,DOE,JANE,1001,1,1000000";
  for (int i = 0; i < 1000000; ++i) {
    content += "," + std::to_string(i % 150 - 20);
  }
  g.drive_c.write("1001.ECG", content + "\r\n");
  g.keys("5\r\r\r1001\r");
  g.at_next_wait([&] { EXPECT_NE(g.row(17).find("WRONG ANSWERS (PAGE #) :"), std::string::npos); });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_TRUE(g.keyboard.used_up());
}

}  // namespace
