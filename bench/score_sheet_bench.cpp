// The score sheets through gradora's real logic on a Console with quiet
// ports: a drive folder of 10,000 score files listed on the screen, and one
// score file opened, read and shown. Each run starts gradora and plays the
// keys up to the screen measured.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <tuple>

#include "console/console.h"
#include "console/host/posix_file_system.h"
#include "gradora/run_gradora.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_display.h"
#include "tests/fakes/fake_program_runner.h"
#include "tests/fakes/memory_printer.h"
#include "tests/fakes/scripted_keyboard.h"
#include "tests/fakes/temp_folder.h"

namespace {

// A drive C: folder with the mode file and `score_files` score files.
class DriveFolder {
 public:
  explicit DriveFolder(int score_files) {
    folder_.write("MODE.PRG", "4,\"C:\"\r\n");
    folder_.write("1001.ECG", "\"CARDIOLOGY 1\",\"SMITH\",\"JOHN\",\"1001\",18,2,4,11\r\n");
    for (int i = 1; i < score_files; ++i) {
      folder_.write(std::to_string(20000 + i) + ".ECG",
                    "\"EXAM\",\"DOE\",\"JANE\",\"7\",9,1,5\r\n");
    }
  }
  std::string path() const { return folder_.path().string(); }

 private:
  test::TempFolder folder_;
};

// One run of gradora from its start to the screen the keys lead to.
void run_to_screen(benchmark::State& state, const DriveFolder& drive, std::string_view typed) {
  console::PosixFileSystem file_system;
  test::FakeClock clock;
  test::FakeDisplay display;
  test::MemoryPrinter printer;
  test::FakeProgramRunner programs{clock};
  for (auto _ : state) {
    test::ScriptedKeyboard keyboard(clock);
    for (const char c : typed) {
      keyboard.add(console::ordinary_key(c));
    }
    console::Console c(console::ConsolePorts{
        display, keyboard, clock, file_system, printer, programs, {"/nonexistent", drive.path()}});
    try {
      gradora::run_gradora(c);
      state.SkipWithError("gradora ended before the screen");
    } catch (const test::ScriptExhausted&) {
      // Waiting for a key beyond the script: the screen is reached.
    }
    benchmark::DoNotOptimize(c.screen().cell(3, 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const DriveFolder one_file(1);
  const DriveFolder many_files(10000);
  // Each screen after the one before it: the difference between two
  // neighbours is the cost of the later screen alone.
  // clang-format off
  const std::tuple<const char*, const DriveFolder*, const char*> runs[] = {
      {"1_file/drive_screen",       &one_file,   "5\r"},
      {"1_file/listing",            &one_file,   "5\r\r"},
      {"1_file/exam_selection",     &one_file,   "5\r\r\r"},
      {"1_file/sheet",              &one_file,   "5\r\r\r1001\r"},
      {"10000_files/drive_screen",  &many_files, "5\r"},
      {"10000_files/listing",       &many_files, "5\r\r"},
      {"10000_files/exam_selection",&many_files, "5\r\r\r"},
      {"10000_files/sheet",         &many_files, "5\r\r\r1001\r"},
  };
  // clang-format on
  for (const auto& [name, drive, typed] : runs) {
    benchmark::RegisterBenchmark(name, run_to_screen, std::cref(*drive), typed)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
