// A million random keys, with the clock jumping between them, thrown at
// gradora's real logic over real folders; the program is started again
// each time it ends. VELTRACOR_MONKEY_KEYS and VELTRACOR_MONKEY_SEED
// change the count and the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <string>

#include "console/console.h"
#include "console/host/posix_file_system.h"
#include "gradora/run_gradora.h"
#include "tests/fakes/test_console.h"
#include "tests/faults/editor_watch.h"
#include "tests/faults/monkey_keyboard.h"

namespace {

// An unset or empty variable gives the fallback. std::atoll reads text that does not begin with a
// number as 0, so such a value gives 0 and not the fallback.
long long setting(const char* variable, long long fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? std::atoll(value) : fallback;
}

// clang-format off
const char* const kModeFiles[] = {"4,\"C:\"\r\n", "1,\"B:\"\r\n", nullptr, "2,\"C:\"\r\n"};
// clang-format on

void fill_drives(const test::TempFolder& drive_c) {
  drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
  // One field a line, so the reader must take a line end as a separator as well as a comma. The
  // comma inside the quotes belongs to the exam name.
  drive_c.write("2002.ecg",
                "\"RHYTHM, BASIC\"\r\nROE\r\nRICHARD\r\n2002\r\n0\r\n5\r\n3\r\n3\r\n7\r\n");
  drive_c.write("3003.ECG", "AXIS,POE,EDGAR,3003,20,0,9\r\n");
  drive_c.write("4004.ECG", "DAMAGED,SHORT\r\n");  // ends before its sixth field
}

// Run 0 starts with mode 4, run 1 with mode 1, run 2 without a mode file, run 3 with mode 2, and
// run 4 as run 0 again. The old file is removed first, as the run before may have saved its own
// and run 2 needs none there. The score files stay as they are.
void start_run(const test::TempFolder& drive_c, int run) {
  const char* mode_file = kModeFiles[run % 4];
  std::filesystem::remove(drive_c.path() / "MODE.PRG");
  if (mode_file != nullptr) {
    drive_c.write("MODE.PRG", mode_file);
  }
}

// The screen at every wait: the cursor on the 80 x 25 grid, the colours in
// the palette (all cells now and then), and the line editor's field.
std::string check_screen(const console::TextScreen& s, long long wait) {
  if (s.cursor_row() < 1 || s.cursor_row() > 25 || s.cursor_column() < 1 ||
      s.cursor_column() > 80) {
    return "cursor off the screen";
  }
  // The 2000 cells are read at every 64th wait only, which keeps a million waits affordable; the
  // cursor test above runs each time.
  for (int row = 1; wait % 64 == 0 && row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (s.cell(row, column).foreground > 15 || s.cell(row, column).background > 15) {
        return "a colour outside the palette";
      }
    }
  }
  return {};
}

// Thrown out of the keyboard's hook to leave run_gradora from the middle of a wait, once the
// failure has been recorded.
struct StopMonkey {};

TEST(Monkey, RandomKeysAndClockJumpsNeverBreakTheProgram) {
  const long long total = setting("VELTRACOR_MONKEY_KEYS", 1000000);
  const auto seed = static_cast<std::uint32_t>(setting("VELTRACOR_MONKEY_SEED", 1984));
  test::TempFolder drive_c;
  test::TempFolder drive_b;
  fill_drives(drive_c);
  test::FakeClock clock;
  faults::MonkeyKeyboard keyboard(clock, seed, total);
  faults::EditorWatch watch;
  std::deque<console::Key> recent;
  // Points into the console of the current run. The hook below is set once but outlives each
  // console, so it looks through this pointer, which the loop must set before the program can wait
  // for a key.
  const console::TextScreen* screen = nullptr;
  long long waits = 0;
  std::map<int, long long> entries_by_row;  // line editor waits, by field row
  keyboard.before_each_wait = [&](const std::optional<console::Key>& previous, int timeout_ms) {
    if (previous) {
      recent.push_back(*previous);
      if (recent.size() > 24) {
        recent.pop_front();
      }
    }
    if (const auto field = faults::waiting_field(*screen, timeout_ms)) {
      ++entries_by_row[field->row];
    }
    std::string wrong = check_screen(*screen, ++waits);
    if (wrong.empty()) {
      wrong = watch.check(*screen, previous, timeout_ms);
    }
    if (!wrong.empty()) {
      std::string keys;
      for (const console::Key& k : recent) {
        // The last byte of a key is its code: "A" is listed as 65, and an extended key has "ext "
        // before its number.
        keys += (console::is_extended(k) ? "ext " : "") +
                std::to_string(static_cast<unsigned char>(k.back())) + " ";
      }
      ADD_FAILURE() << wrong << " after key " << keyboard.keys_played << "; last keys: " << keys
                    << "\n"
                    << screen->to_text();
      // ADD_FAILURE only records the failure; the throw is what ends the run.
      throw StopMonkey{};
    }
  };
  std::map<int, int> statuses;
  int run = 0;
  int sheets_printed = 0;
  // Only an exception ends this loop: MonkeyDone breaks out, StopMonkey returns from the test. The
  // break skips ++run, so run ends as the number of finished runs, without the one cut short.
  for (;; ++run) {
    start_run(drive_c, run);
    // Display, printer, program runner and console are new for each run, while the clock, the
    // keyboard and the folders carry over, as they would when a program is started again.
    test::FakeDisplay display;
    test::MemoryPrinter printer;
    test::FakeProgramRunner programs{clock};
    console::PosixFileSystem files;
    console::Console pc(console::ConsolePorts{
        display, keyboard, clock, files, printer, programs,
        console::DriveFolders{drive_b.path().string(), drive_c.path().string()}});
    screen = &pc.screen();
    watch.restart();
    try {
      ++statuses[gradora::run_gradora(pc)];
      sheets_printed += printer.submits;
    } catch (const faults::MonkeyDone&) {
      break;
    } catch (const StopMonkey&) {
      return;
    }
  }
  EXPECT_EQ(keyboard.keys_played, total);
  // count gives 0 or 1 for a key of the map, so statuses 0, 1 and 2 would make 3 against 2. This
  // has to come before the printf, where statuses[0] and statuses[1] add a missing key.
  EXPECT_EQ(statuses.size(), statuses.count(0) + statuses.count(1)) << "an unknown exit status";
  std::printf(
      "%lld keys, %lld clock jumps, %d runs (%d ended 0, %d ended 1), %d sheets printed, "
      "%lld keys checked in a line editor; editor waits: menu %lld, save %lld, I.D. %lld, "
      "drive %lld\n",
      keyboard.keys_played, keyboard.clock_jumps, run, statuses[0], statuses[1], sheets_printed,
      watch.editor_keys_checked, entries_by_row[22], entries_by_row[13], entries_by_row[11],
      entries_by_row[14]);
}

}  // namespace
