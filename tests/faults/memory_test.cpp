// Files far larger than their fields, and memory that runs out: reading
// takes only what the fields need, and an allocation that fails anywhere
// in a step is "OUT OF MEMORY", asked for again per key, with nothing lost.
// Each measure runs in a child process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "console/files/drives.h"
#include "tests/faults/child_process.h"
#include "tests/faults/descriptor_exhaustion.h"
#include "tests/faults/fault_scenario.h"
#include "tests/faults/read_back.h"

namespace {

using Call = test::FakeFileSystem::Call;
using faults::FaultScenario;
using faults::in_child_process;
using faults::status_kb;
using faults::trimmed;
using Clock = std::chrono::steady_clock;

constexpr long kMaxGrowthKb = 8 * 1024;

// MODE.PRG's record, then nothing the reader needs up to `size` bytes: a
// sparse file, so it costs the disk nothing.
void write_huge_mode_file(const FaultScenario& g, off_t size) {
  g.drive_c.write("MODE.PRG", "3,\"C:\"\r\n");
  ASSERT_EQ(::truncate((g.drive_c.path() / "MODE.PRG").c_str(), size), 0);
}

// Measured in the child: resident memory past what it held at the start,
// and the time from the start to the menu. A sanitized build's shadow
// memory makes its resident figures meaningless, so only its time counts.
TEST(HugeFiles, AGigabyteModeFileReachesTheMenuAtOnceInLittleMemory) {
  FaultScenario g;
  write_huge_mode_file(g, off_t{1} << 30);
  EXPECT_EQ(in_child_process([&] {
              if (!faults::kSanitized) {
                // Read whole, the file would not fit: the old fault shows as
                // OUT OF MEMORY rather than by taking the machine's memory.
                faults::limit_address_space_to_room(256L << 20);
                faults::reset_resident_peak();
              }
              const long start_kb = status_kb("VmRSS");
              const auto start = Clock::now();
              g.at_next_wait([&] {
                EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
                EXPECT_EQ(trimmed(g.row(9)).substr(0, 5), "---->");
                EXPECT_NE(g.row(13).find("[ = C:]"), std::string::npos);
                if (!faults::kSanitized) {
                  EXPECT_LE(status_kb("VmHWM") - start_kb, kMaxGrowthKb);
                }
              });
              EXPECT_EQ(g.run(), std::nullopt);
            }),
            0);
}

TEST(HugeFiles, AMillionPageNumbersTakeLittleMemory) {
  if (faults::kSanitized) {
    GTEST_SKIP() << "the sanitizers' shadow memory is resident too";
  }
  FaultScenario g;
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  {
    // One page number a line in the number form, a blank on either side.
    std::ofstream file(g.drive_c.path() / "1001.ECG", std::ios::binary);
    file << "X,DOE,JANE,1001,1,1000000\r\n";
    for (int i = 0; i < 1000000; ++i) {
      file << ' ' << i % 100 + 1 << " \r\n";
    }
  }
  g.keys("5\r\r\r1001\r");
  EXPECT_EQ(in_child_process([&] {
              faults::reset_resident_peak();
              const long start_kb = status_kb("VmRSS");
              g.at_next_wait([&] {
                EXPECT_NE(g.row(17).find("WRONG ANSWERS (PAGE #) :  1 , 2 , 3"), std::string::npos);
                EXPECT_LE(status_kb("VmHWM") - start_kb, kMaxGrowthKb);
              });
              EXPECT_EQ(g.run(), std::nullopt);
            }),
            0);
}

// Under an address-space limit a listing finds no room: the message, and
// after each key the listing again, until the limit is lifted and the
// listing shows.
TEST(OutOfMemory, AListingWithoutRoomIsAskedForAgainPerKey) {
  if (faults::kSanitized) {
    GTEST_SKIP() << "the sanitizers' shadow memory cannot live under an address-space limit";
  }
  FaultScenario g;
  g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
  g.drive_c.write("1001.ECG", "X,DOE,JANE,1001,1,1,7\r\n");
  // Names in lower case: the listing keeps each with its host spelling,
  // a few dozen bytes a name, well past the room left below.
  for (int i = 20000; i < 60000; ++i) {
    g.drive_c.write(std::to_string(i) + ".ecg", "");
  }
  g.keys("5\r");
  // The drive screen first, then the room is taken away.
  g.at_next_wait([&] { faults::limit_address_space_to_room(1L << 20); });
  g.keys("\r");
  for (int i = 0; i < 2; ++i) {
    g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(24)), "OUT OF MEMORY"); });
    g.keys("x");
  }
  g.at_next_wait([&] { faults::lift_address_space_limit(); });
  g.keys("x");
  g.at_next_wait([&] {
    EXPECT_NE(g.row(25).find("PRESS ENTER TO CONTINUE"), std::string::npos);
    EXPECT_NE(g.screen().to_text().find("59999.ECG"), std::string::npos);
  });
  g.keys("\r\x1b\x1b");
  EXPECT_EQ(in_child_process([&] {
              EXPECT_EQ(g.run(), 0);
              EXPECT_TRUE(g.keyboard.used_up());
            }),
            0);
}

// An allocation failing below a step, in each kind of file step: the
// message, the same step again after a key, and nothing lost.
TEST(OutOfMemory, EveryFileStepIsTriedAgain) {
  {
    SCOPED_TRACE("start-up's MODE.PRG");
    FaultScenario g;
    g.drive_c.write("MODE.PRG", "3,\"C:\"\r\n");
    g.files.run_out_of_memory(Call::open, 2);
    for (int i = 0; i < 2; ++i) {
      g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(24)), "OUT OF MEMORY"); });
      g.keys("x");
    }
    g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(9)).substr(0, 5), "---->"); });
    EXPECT_EQ(g.run(), std::nullopt);
  }
  {
    SCOPED_TRACE("the save");
    FaultScenario g;
    g.drive_c.write("MODE.PRG", "3,\"C:\"\r\n");
    g.files.run_out_of_memory(Call::replace);
    g.keys("1\r\x1b\r");
    g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(24)), "OUT OF MEMORY"); });
    g.keys("x");
    EXPECT_EQ(g.run(), 0);
    EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"C:\"\r\n");
  }
  {
    SCOPED_TRACE("the listing and the score file");
    FaultScenario g;
    g.drive_c.write("MODE.PRG", "4,\"C:\"\r\n");
    g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
    g.files.run_out_of_memory(Call::list);
    g.keys("5\r\r");
    g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(24)), "OUT OF MEMORY"); });
    g.keys("x\r");
    g.at_next_wait([&] { g.files.run_out_of_memory(Call::open); });
    g.keys("1001\r");
    g.at_next_wait([&] { EXPECT_EQ(trimmed(g.row(24)), "OUT OF MEMORY"); });
    g.keys("x");
    g.at_next_wait([&] { EXPECT_NE(g.row(7).find("NAME : DOE, JANE"), std::string::npos); });
    EXPECT_EQ(g.run(), std::nullopt);
  }
}

// A folder of `count` score files that exists only as its listing, so the
// test measures what the drives keep of it rather than what holds it.
class GeneratedFolder : public console::FileSystem {
 public:
  GeneratedFolder(int count, bool lower_case) : count_(count), lower_case_(lower_case) {}
  void list_folder(const std::string&, const EntryTaker& each) override {
    for (int i = 0; i < count_; ++i) {
      const std::string name = std::to_string(100000 + i) + (lower_case_ ? ".ecg" : ".ECG");
      each({name, true});
    }
  }
  std::unique_ptr<console::InputFile> open_file(const std::string&, const std::string&) override {
    return nullptr;
  }
  void replace_file(const std::string&, const std::string&, std::string_view) override {}

 private:
  int count_;
  bool lower_case_;
};

std::size_t heap_in_use() {
  const auto info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

// What the listing of a huge folder keeps, in the names it returns and the
// spellings it remembers for opening them: a few bytes a name in place,
// not a string each (32 bytes a name before, 100 with the host entries);
// a vector grown by doubling may hold half as much again.
TEST(HugeFolders, AListingKeepsAFewBytesAName) {
  if (faults::kSanitized) {
    GTEST_SKIP() << "the sanitizers' allocator keeps its own books";
  }
  constexpr int kFiles = 200000;
  const struct {
    bool lower_case;
    std::size_t most_bytes_a_name;
  } cases[] = {{false, 20}, {true, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lower_case ? "lower case" : "upper case");
    GeneratedFolder folder(kFiles, c.lower_case);
    console::Drives drives(folder, console::DriveFolders{"b", "c"});
    const std::size_t before = heap_in_use();
    const auto names = drives.list("*.ECG");
    const std::size_t kept = heap_in_use() - before;
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(names.front().view(), "100000.ECG");
    EXPECT_LE(kept / kFiles, c.most_bytes_a_name);
  }
}

}  // namespace
