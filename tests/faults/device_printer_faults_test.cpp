// The printer as a device file that fails for real: /dev/full (no room,
// read as out of paper), a pipe no one reads yet (the printer off), and a
// pipe that stops taking data (no answer in time). The message comes after
// each key; once the device takes data again the sheet arrives whole, once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "console/host/device_printer.h"
#include "console/printer/sheet_text.h"
#include "tests/faults/fault_scenario.h"

namespace {

using faults::FaultScenario;

constexpr int kTimeoutMs = 200;
constexpr long long kPastTheBlankOutMs = 6 * 60 * 1000;

void to_print_question(FaultScenario& g) {
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
  g.keys("5\r\r\r1001\rY");
}

std::string read_all(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// /dev/full never takes a byte: the message comes back after every key, and
// only the idle blank-out leads away from it.
TEST(DevicePrinterFaults, AFullDeviceIsOutOfPaperUntilTheBlankOut) {
  console::DevicePrinter printer("/dev/full", kTimeoutMs);
  FaultScenario g;
  g.use_printer(printer);
  to_print_question(g);
  for (int i = 0; i < 3; ++i) {
    g.at_next_wait([&] { EXPECT_NE(g.row(24).find("PRINTER NOT READY"), std::string::npos); });
    g.keys("x");
  }
  g.pause_ms(kPastTheBlankOutMs);
  g.keys("x");  // ends the blank-out: the main menu again
  g.at_next_wait([&] { EXPECT_NE(g.row(3).find("TEACHER OPTIONS"), std::string::npos); });
  g.keys("\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
}

struct PipeFault {
  const char* what;
  bool stalled;  // a reader that takes nothing, else no reader at all
  const char* message;
};

// clang-format off
const PipeFault kPipeFaults[] = {
  {"no reader",      false, "PRINTER NOT READY"},
  {"a full pipe",    true,  "DEVICE TIMEOUT"},
};
// clang-format on

TEST(DevicePrinterFaults, APipeThatComesBackGetsTheWholeSheetOnce) {
  for (const PipeFault& f : kPipeFaults) {
    SCOPED_TRACE(f.what);
    test::TempFolder folder;
    const std::string pipe = (folder.path() / "lp0").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    int reader = -1;
    std::string stuffing;
    if (f.stalled) {
      reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      for (std::string block(4096, '#'); ::write(writer, block.data(), block.size()) > 0;) {
        stuffing += block;
      }
      ::close(writer);
    }
    console::DevicePrinter printer(pipe, kTimeoutMs);
    FaultScenario g;
    g.use_printer(printer);
    to_print_question(g);
    g.at_next_wait([&] { EXPECT_NE(g.row(24).find(f.message), std::string::npos); });
    g.keys("x");
    g.at_next_wait([&] {
      EXPECT_NE(g.row(24).find(f.message), std::string::npos);
      if (reader < 0) {
        reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      } else {
        EXPECT_EQ(read_all(reader), stuffing);  // the printer takes data again
      }
    });
    g.keys("x\x1b\x1b");
    EXPECT_EQ(g.run(), 0);
    EXPECT_TRUE(g.keyboard.used_up());
    const std::string printed = read_all(reader);
    ::close(reader);
    EXPECT_NE(printed.find("NUMBER : 1001"), std::string::npos);
    EXPECT_EQ(printed.find("NUMBER : 1001"), printed.rfind("NUMBER : 1001"));  // once
    EXPECT_EQ(printed.substr(0, 79), std::string(79, '='));                    // whole
  }
}

}  // namespace
