// The printer as a device file that fails for real: /dev/full (no room,
// read as out of paper), a pipe no one reads yet (the printer off), and a
// pipe that stops taking data (no answer in time). The message comes after
// each key; once the device takes data again the sheet arrives whole, once.
// Then the printer files and devices a school has that are not printers at
// all: a FIFO, /dev/null, a plain file named as the device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "console/host/device_printer.h"
#include "console/host/file_printer.h"
#include "console/printer/sheet_text.h"
#include "tests/faults/fault_scenario.h"
#include "tests/support/late_fifo_reader.h"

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

const char* const kEnterId = "ENTER I.D. NUMBER :";

// Answers Y for the student `id` of the listing screen, whose files are
// already on drive C:.
void print_student(FaultScenario& g, const std::string& id) { g.keys(id + "\rY"); }

void write_students(FaultScenario& g) {
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
  g.drive_c.write("1004.ECG",
                  "PHYSIOLOGY,ROE,RICHARD,1004,5,15,1,2,3,4,5,6,7,8,9,10,11,12,13,"
                  "14,15\r\n");
  g.keys("5\r\r\r");
}

// A FIFO nobody reads is a printer switched off: the message at once, and
// after a reader comes and a key, the sheet once.
TEST(PrinterFiles, AFifoWithoutReaderIsNotReadyAtOnceAndPrintsOnceItIsRead) {
  test::TempFolder folder;
  const std::string fifo = (folder.path() / "printer").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const test::LateFifoReader late_reader(fifo, test::LateFifoReader::Then::hold);
  console::FilePrinter printer(fifo);
  FaultScenario g;
  g.use_printer(printer);
  write_students(g);
  int reader = -1;
  std::chrono::steady_clock::time_point asked;
  g.at_next_wait([&] { asked = std::chrono::steady_clock::now(); });
  print_student(g, "1001");
  g.at_next_wait([&] {
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_EQ(g.row(24).find("PRINTER NOT READY"), 31u) << g.row(24);
    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  });
  g.keys("x");
  g.at_next_wait([&] {
    EXPECT_NE(g.row(11).find(kEnterId), std::string::npos);
    EXPECT_EQ(g.row(24).find_first_not_of(' '), std::string::npos) << g.row(24);
  });
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
  const std::string printed = read_all(reader);
  ::close(reader);
  EXPECT_EQ(printed.find("NUMBER : 1001"), printed.rfind("NUMBER : 1001"));  // once
  EXPECT_EQ(printed.substr(0, 80), std::string(79, '=') + "\n");             // whole
  EXPECT_EQ(printed.substr(printed.size() - 80), std::string(79, '=') + "\n");
}

// A printer file that is no plain file takes the sheet whole: gradora is
// back at the I.D. at once, without a message, and prints nothing twice.
TEST(PrinterFiles, TheNullDeviceTakesTheSheetWithoutAMessage) {
  console::FilePrinter printer("/dev/null");
  FaultScenario g;
  g.use_printer(printer);
  write_students(g);
  print_student(g, "1001");
  g.at_next_wait([&] {
    EXPECT_NE(g.row(11).find(kEnterId), std::string::npos);
    EXPECT_EQ(g.row(24).find_first_not_of(' '), std::string::npos) << g.row(24);
  });
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  EXPECT_TRUE(g.keyboard.used_up());
}

// A plain file named as the printer device holds the sheets in the order
// printed: a shorter sheet after a longer one does not overwrite it.
TEST(PrinterFiles, APlainFileAsTheDeviceHoldsBothSheetsInOrder) {
  test::TempFolder folder;
  folder.write("lp0", "");
  console::DevicePrinter printer((folder.path() / "lp0").string(), kTimeoutMs);
  FaultScenario g;
  g.use_printer(printer);
  write_students(g);
  print_student(g, "1004");
  print_student(g, "1001");
  g.keys("\x1b\x1b");
  EXPECT_EQ(g.run(), 0);
  const std::string printed = folder.read("lp0");
  const std::size_t first = printed.find("NUMBER : 1004");
  const std::size_t second = printed.find("NUMBER : 1001");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_EQ(printed.find("NUMBER : 1004", first + 1), std::string::npos);
  const std::string rule = std::string(79, '=') + "\r\n";
  EXPECT_EQ(printed.substr(printed.size() - rule.size()), rule);
  EXPECT_NE(printed.find("WRONG ANSWERS (PAGE #) :  1 , 2 , 3 "), std::string::npos);
}

}  // namespace
