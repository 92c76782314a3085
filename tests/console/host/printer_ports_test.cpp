#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/device_printer.h"
#include "console/host/file_printer.h"
#include "console/printer/sheet_text.h"
#include "tests/console/host/signal_during_wait.h"
#include "tests/fakes/test_console.h"
#include "tests/support/late_fifo_reader.h"
#include "tests/support/raised_number.h"

namespace {

using console::DevicePrinter;
using console::FilePrinter;
using test::raised_number;

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string detail_of(console::PrinterPort& port) {
  try {
    port.check_ready();
  } catch (const console::ConsoleError& e) {
    return e.what();
  }
  return {};
}

TEST(SheetText, Utf8KeepsLineEndsAndShowsOtherCodesAsTheirGlyphs) {
  EXPECT_EQ(console::sheet_as_utf8("\xC9\xCD\xBB\nA\x01\n\n"), "╔═╗\nA☺\n\n");
  EXPECT_EQ(console::sheet_as_utf8("NO END"), "NO END");
  EXPECT_EQ(console::sheet_as_utf8(""), "");
}

TEST(SheetText, DeviceBytesEndLinesWithCrLfAndSendNoControlCodes) {
  EXPECT_EQ(console::sheet_as_device_bytes("A\x01\xC9\nB\r\x7F\n"), "A \xC9\r\nB  \r\n");
}

TEST(FilePrinter, AppendsEachSheetWholeAsUtf8) {
  const test::TempFolder folder;
  const auto path = folder.path() / "printed.txt";
  folder.write("printed.txt", "EARLIER\n");
  FilePrinter printer(path.string());
  printer.check_ready();
  printer.submit("\xCD\xCD\nSCORE : 90.0\n");
  printer.submit("SECOND\n");
  EXPECT_EQ(file_bytes(path), "EARLIER\n══\nSCORE : 90.0\nSECOND\n");
}

// For a run of the command line: each sheet is in the file as soon as it
// is handed over, whatever comes later; a sheet that fails is cut off
// again, so the file holds whole sheets; the flush at the end reports what
// fails then.
TEST(FilePrinter, HeldForARunEachSheetIsInTheFileAsItIsHandedOver) {
  const test::TempFolder folder;
  const auto path = folder.path() / "printed.txt";
  folder.write("printed.txt", "EARLIER\n");
  {
    FilePrinter printer(path.string(), console::Holding::for_the_run);
    for (int step = 0; step < 3; ++step) {
      printer.check_ready();
    }
    printer.submit("FIRST\n");
    EXPECT_EQ(file_bytes(path), "EARLIER\nFIRST\n");
    // The file opened once for the run: the next sheet follows it where it
    // was moved to, and no new file is made at the path.
    std::filesystem::rename(path, folder.path() / "moved.txt");
    printer.check_ready();
    printer.submit("\xCD\n");
    EXPECT_FALSE(folder.exists("printed.txt"));
    std::filesystem::rename(folder.path() / "moved.txt", path);
    EXPECT_EQ(file_bytes(path), "EARLIER\nFIRST\n═\n");
    printer.finish_run();
    printer.finish_run();  // nothing left to flush
  }
  {
    FilePrinter dropped(path.string(), console::Holding::for_the_run);
    dropped.submit("CUT SHORT\n");  // a run that ends without its finish
  }
  EXPECT_EQ(file_bytes(path), "EARLIER\nFIRST\n═\nCUT SHORT\n");

  FilePrinter full_disk("/dev/full", console::Holding::for_the_run);
  EXPECT_EQ(raised_number([&] { full_disk.submit("A\n"); }), console::error::device_fault);
  full_disk.finish_run();  // a device has nothing to flush
}

TEST(FilePrinter, CreatesAMissingFile) {
  const test::TempFolder folder;
  FilePrinter printer((folder.path() / "new.txt").string());
  printer.submit("A\n");
  EXPECT_EQ(folder.read("new.txt"), "A\n");
}

TEST(FilePrinter, AFileThatCannotBeWrittenIsAPrinterNotReady) {
  const test::TempFolder folder;
  FilePrinter in_missing_folder((folder.path() / "no" / "sheet.txt").string());
  EXPECT_EQ(raised_number([&] { in_missing_folder.check_ready(); }), console::error::device_fault);
  EXPECT_EQ(raised_number([&] { in_missing_folder.submit("A\n"); }), console::error::device_fault);
  EXPECT_NE(detail_of(in_missing_folder).find("sheet.txt"), std::string::npos);

  FilePrinter full_disk("/dev/full");
  EXPECT_EQ(raised_number([&] { full_disk.submit("A\n"); }), console::error::device_fault);
}

// What a printer file may be besides a plain file: each takes the whole
// sheet, which is then printed, so submit reports success.
class FileTargets : public ::testing::Test {
 protected:
  void TearDown() override {
    if (reader >= 0) {
      ::close(reader);
    }
  }
  std::string fifo_with_reader() {
    const std::string path = (folder.path() / "fifo").string();
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return path;
  }
  std::string taken_by_reader() const {
    std::string bytes(4096, '\0');
    const ssize_t got = ::read(reader, bytes.data(), bytes.size());
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
  }

  test::TempFolder folder;
  int reader = -1;
};

TEST_F(FileTargets, ACharacterDeviceTakesTheSheetAndReportsItPrinted) {
  FilePrinter printer("/dev/null");
  printer.check_ready();
  EXPECT_EQ(raised_number([&] { printer.submit("SHEET\n"); }), 0);
}

TEST_F(FileTargets, AFifoWithAReaderGetsTheSheetOnceAndReportsItPrinted) {
  FilePrinter printer(fifo_with_reader());
  printer.check_ready();
  EXPECT_EQ(raised_number([&] { printer.submit("\xCD\xCD\nSHEET\n"); }), 0);
  EXPECT_EQ(taken_by_reader(), "══\nSHEET\n");
}

// Held for a run, a FIFO is opened once: its reader sees the sheets one
// after another and no end of file between them.
TEST_F(FileTargets, AFifoHeldForARunGetsEverySheetOverOneOpening) {
  FilePrinter printer(fifo_with_reader(), console::Holding::for_the_run);
  printer.check_ready();
  printer.submit("ONE\n");
  EXPECT_EQ(taken_by_reader(), "ONE\n");
  printer.submit("TWO\n");
  EXPECT_EQ(taken_by_reader(), "TWO\n");
  char more = 0;
  EXPECT_EQ(::read(reader, &more, 1), -1) << "an end of file between the sheets";
  EXPECT_EQ(errno, EAGAIN);
  printer.finish_run();
}

// A reader like cat, which ends at the first end of file: the steps of a
// sheet must not close the FIFO before the sheet is through, or the reader
// is gone when it comes.
// The same for a FIFO named as the printer device.
void expect_cat_gets_the_sheet(console::PrinterPort& printer, const std::string& path,
                               const std::string& expected) {
  std::string taken;
  std::thread cat([&] {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char bytes[4096];
    for (ssize_t got; (got = ::read(fd, bytes, sizeof bytes)) > 0;) {
      taken.append(bytes, static_cast<std::size_t>(got));
    }
    ::close(fd);
  });
  int number = 0;
  for (int i = 0; i < 50 && (number = raised_number([&] { printer.check_ready(); })) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // until cat has opened it
  }
  EXPECT_EQ(number, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const int later_step = raised_number([&] { printer.check_ready(); });
  const int hand_over = raised_number([&] { printer.submit("SHEET\n"); });
  if (hand_over != 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // frees cat
    ::close(fd);
  }
  cat.join();
  EXPECT_EQ(later_step, 0);
  EXPECT_EQ(hand_over, 0);
  EXPECT_EQ(taken, expected);
}

TEST_F(FileTargets, AFifoReaderThatEndsAtEndOfFileGetsTheWholeSheet) {
  const std::string path = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  FilePrinter file_printer(path);
  expect_cat_gets_the_sheet(file_printer, path, "SHEET\n");
  DevicePrinter device_printer(path);
  expect_cat_gets_the_sheet(device_printer, path, "SHEET\r\n");
}

TEST_F(FileTargets, AFifoWithoutReaderIsNotReadyAtOnce) {
  const std::string path = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  FilePrinter printer(path);
  const auto started = std::chrono::steady_clock::now();
  {
    const test::LateFifoReader late_reader(path, test::LateFifoReader::Then::drain);
    EXPECT_EQ(raised_number([&] { printer.check_ready(); }), console::error::device_fault);
    EXPECT_EQ(raised_number([&] { printer.submit("SHEET\n"); }), console::error::device_fault);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

// A reader that takes nothing: the pipe fills, and the printer file is not
// ready rather than waiting without end.
TEST_F(FileTargets, AFifoWhoseReaderTakesNothingIsNotReadyWithinASecond) {
  const std::string path = fifo_with_reader();
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  for (std::string block(4096, '#'); ::write(writer, block.data(), block.size()) > 0;) {
  }
  ::close(writer);
  FilePrinter printer(path);
  const auto started = std::chrono::steady_clock::now();
  {
    const test::LateFifoReader late_reader(
        path, test::LateFifoReader::Then::drain);  // drains the pipe after a while
    EXPECT_EQ(raised_number([&] { printer.submit("SHEET\n"); }), console::error::device_fault);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST(DevicePrinter, SendsCodePage437WithCrLfLineEnds) {
  const test::TempFolder folder;
  folder.write("lp0", "");
  DevicePrinter printer((folder.path() / "lp0").string());
  printer.check_ready();
  printer.submit("\xC9\xCD\nEND\n");
  EXPECT_EQ(folder.read("lp0"), "\xC9\xCD\r\nEND\r\n");
}

// A device path that is a plain file (a spool file another program
// sends on) is appended to, as a printer on paper would continue.
TEST(DevicePrinter, APlainFileKeepsEverySheetInOrder) {
  const test::TempFolder folder;
  folder.write("lp0", "EARLIER\r\n");
  DevicePrinter printer((folder.path() / "lp0").string());
  printer.submit("SHEET 1004 WITH A LONGER TEXT\n");
  printer.submit("SHEET 1001\n");
  EXPECT_EQ(folder.read("lp0"), "EARLIER\r\nSHEET 1004 WITH A LONGER TEXT\r\nSHEET 1001\r\n");
}

TEST(DevicePrinter, AMissingDeviceIsAPrinterNotReady) {
  const test::TempFolder folder;
  DevicePrinter printer((folder.path() / "lp9").string());
  EXPECT_EQ(raised_number([&] { printer.check_ready(); }), console::error::device_fault);
  EXPECT_EQ(raised_number([&] { printer.submit("A\n"); }), console::error::device_fault);
}

TEST(DevicePrinter, NoRoomForTheDataIsOutOfPaper) {
  // The lp drivers say ENOSPC when the paper runs out, as /dev/full always
  // does.
  DevicePrinter printer("/dev/full");
  printer.check_ready();
  EXPECT_EQ(raised_number([&] { printer.submit("A\n"); }), console::error::out_of_paper);
}

class FifoDevice : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
  void TearDown() override {
    if (reader >= 0) {
      ::close(reader);
    }
  }
  void open_reader() { reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

  test::TempFolder folder;
  std::string path = (folder.path() / "fifo").string();
  int reader = -1;
};

TEST_F(FifoDevice, NobodyAtTheOtherEndIsAPrinterNotReady) {
  DevicePrinter printer(path);
  EXPECT_EQ(raised_number([&] { printer.check_ready(); }), console::error::device_fault);
}

TEST_F(FifoDevice, APrinterThatTakesNoMoreDataTimesOut) {
  open_reader();
  ASSERT_GE(reader, 0);
  DevicePrinter printer(path, 100);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(raised_number([&] { printer.submit(std::string(1 << 20, 'x')); }),
            console::error::device_timeout);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// Ctrl-C or a hang-up while the device takes no data ends the wait at
// once, so that the program can end; a window resize does not.
TEST_F(FifoDevice, ASignalThatEndsTheProgramEndsTheWaitForTheDevice) {
  open_reader();
  ASSERT_GE(reader, 0);
  struct Case {
    int signal_number;
    int number;
    std::chrono::milliseconds at_least;
    std::chrono::milliseconds at_most;
  };
  const Case cases[] = {
      {SIGINT, console::error::device_fault, std::chrono::milliseconds(0),
       std::chrono::milliseconds(1000)},
      {SIGTERM, console::error::device_fault, std::chrono::milliseconds(0),
       std::chrono::milliseconds(1000)},
      {SIGWINCH, console::error::device_timeout, std::chrono::milliseconds(1500),
       std::chrono::milliseconds(4000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal_number);
    DevicePrinter printer(path, 1'500);
    const auto started = std::chrono::steady_clock::now();
    int number = 0;
    {
      const test::SignalDuringWait signal(c.signal_number, std::chrono::milliseconds(200));
      number = raised_number([&] { printer.submit(std::string(1 << 20, 'x')); });
    }
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(number, c.number);
    EXPECT_GE(took, c.at_least);
    EXPECT_LT(took, c.at_most);
    char drained[65536];
    while (::read(reader, drained, sizeof drained) > 0) {
    }
  }
}

TEST_F(FifoDevice, AReaderThatGoesAwayIsAFaultNotTheEndOfTheProgram) {
  open_reader();
  ASSERT_GE(reader, 0);
  DevicePrinter printer(path, 5'000);
  std::thread unplug([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::close(reader);
    reader = -1;
  });
  const int number = raised_number([&] { printer.submit(std::string(1 << 20, 'x')); });
  unplug.join();
  EXPECT_EQ(number, console::error::device_fault);
}

TEST(DevicePrinter, ParallelPortStatusBitsGiveTheirErrors) {
  // Bits: 0x08 no error (active low), 0x10 selected, 0x20 paper out,
  // 0x80 not busy.
  // clang-format off
  const std::pair<int, int> cases[] = {
      {0x18, 0},
      {0x98, 0},
      {0x38, console::error::out_of_paper},
      {0x28, console::error::out_of_paper},
      {0x08, console::error::device_fault},  // off-line
      {0x10, console::error::device_fault},  // printer error
      {0x00, console::error::device_fault},
  };
  // clang-format on
  for (const auto& [status, number] : cases) {
    EXPECT_EQ(console::lp_status_error(status), number) << status;
  }
}

}  // namespace
