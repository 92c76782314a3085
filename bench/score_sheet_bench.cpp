// The score sheets through gradora's real logic on a Console with quiet
// ports: a drive folder of 10,000 score files listed on the screen, and one
// score file opened, read and shown. Each run starts gradora and plays the
// keys up to the screen measured.
#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>

#include "console/console.h"
#include "console/console_error.h"
#include "console/host/posix_file_system.h"
#include "gradora/run_gradora.h"

namespace {

namespace fs = std::filesystem;

// Thrown when gradora waits for a key beyond the script: the screen is
// reached.
struct ScreenReached {};

class ScriptKeyboard : public console::KeyboardPort {
 public:
  explicit ScriptKeyboard(std::string_view typed) {
    for (const char c : typed) {
      script_.push_back(console::ordinary_key(c));
    }
  }
  void wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) override {
    if (timeout_ms == 0) {
      return;
    }
    if (script_.empty()) {
      throw ScreenReached{};
    }
    keys.push_back(script_.front());
    script_.pop_front();
  }

 private:
  std::deque<console::Key> script_;
};

class FixedClock : public console::ClockPort {
 public:
  console::LocalTime now() override { return {2024, 3, 15, 10, 0, 0, 0.0}; }
};

class NoDisplay : public console::TextDisplayPort {
 public:
  void present(const console::TextScreen&) override {}
  void beep() override {}
};

class NoPrinter : public console::PrinterPort {
 public:
  void check_ready() override {}
  void submit(std::string_view) override {}
};

class NoPrograms : public console::ProgramRunnerPort {
 public:
  void replace_with(const std::string&) override { throw console::ConsoleError(53); }
};

// A drive C: folder with the mode file and `score_files` score files.
class DriveFolder {
 public:
  DriveFolder(const std::string& name, int score_files) : path_(fs::temp_directory_path() / name) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    write("MODE.PRG", "4,\"C:\"\r\n");
    write("1001.ECG", "\"CARDIOLOGY 1\",\"SMITH\",\"JOHN\",\"1001\",18,2,4,11\r\n");
    for (int i = 1; i < score_files; ++i) {
      write(std::to_string(20000 + i) + ".ECG", "\"EXAM\",\"DOE\",\"JANE\",\"7\",9,1,5\r\n");
    }
  }
  ~DriveFolder() { fs::remove_all(path_); }
  DriveFolder(const DriveFolder&) = delete;
  DriveFolder& operator=(const DriveFolder&) = delete;
  std::string path() const { return path_.string(); }

 private:
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  fs::path path_;
};

// One run of gradora from its start to the screen the keys lead to.
void run_to_screen(benchmark::State& state, const DriveFolder& drive, std::string_view typed) {
  console::PosixFileSystem file_system;
  FixedClock clock;
  NoDisplay display;
  NoPrinter printer;
  NoPrograms programs;
  for (auto _ : state) {
    ScriptKeyboard keyboard(typed);
    console::Console c(console::ConsolePorts{
        display, keyboard, clock, file_system, printer, programs, {"/nonexistent", drive.path()}});
    try {
      gradora::run_gradora(c);
      state.SkipWithError("gradora ended before the screen");
    } catch (const ScreenReached&) {
    }
    benchmark::DoNotOptimize(c.screen().cell(3, 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const DriveFolder one_file("veltracor-bench-one", 1);
  const DriveFolder many_files("veltracor-bench-many", 10000);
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
