#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/host/posix_file_system.h"

namespace test {

// A clock that moves only when told to (or when a scripted pause passes).
class FakeClock : public console::ClockPort {
 public:
  console::LocalTime now() override;
  void set(int year, int month, int day, int hour, int minute, int second);
  void advance_ms(long long ms);

 private:
  long long ms_since_midnight_ = 0;
  int year_ = 2024, month_ = 3, day_ = 15;
};

// Keys and pauses, played to the Console in order. A key is typed when the
// program waits for one; a pause lets the clock run on while no key is
// pressed. When the script is used up, a wait for a key throws
// ScriptExhausted instead of hanging the test.
struct Pause {
  long long ms;
};
// A key typed before the program asked for it: even a look at the keyboard
// that does not wait finds it.
struct TypedAhead {
  console::Key key;
};
// A check run when the program next waits for a key, with everything typed
// before it handled.
struct Checkpoint {
  std::function<void()> check;
};
// One entry of the script: a key, a pause, a key typed ahead or a check.
struct ScriptItem {
  enum class Kind { key, pause, typed_ahead, checkpoint };

  ScriptItem(console::Key k) : kind(Kind::key), key(std::move(k)) {}
  ScriptItem(Pause p) : kind(Kind::pause), pause_ms(p.ms) {}
  ScriptItem(TypedAhead t) : kind(Kind::typed_ahead), key(std::move(t.key)) {}
  ScriptItem(Checkpoint c) : kind(Kind::checkpoint), check(std::move(c.check)) {}

  Kind kind;
  console::Key key;
  long long pause_ms = 0;
  std::function<void()> check;
};

struct ScriptExhausted {};

class ScriptedKeyboard : public console::KeyboardPort {
 public:
  explicit ScriptedKeyboard(FakeClock& clock) : clock_(clock) {}
  void wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) override;
  void add(ScriptItem item) { script_.push_back(std::move(item)); }
  bool used_up() const { return script_.empty(); }
  // Called at every wait, before a key is handed over: lets a test check
  // the program's state after each key it has handled.
  std::function<void()> before_each_wait;

 private:
  FakeClock& clock_;
  std::deque<ScriptItem> script_;
};

class FakeDisplay : public console::TextDisplayPort {
 public:
  void present(const console::TextScreen&) override { ++presents; }
  void beep() override { ++beeps; }
  int presents = 0;
  int beeps = 0;
};

// Collects submitted sheets; fails on demand with a platform number.
class MemoryPrinter : public console::PrinterPort {
 public:
  void check_ready() override;
  void submit(std::string_view text) override;
  std::string printed;
  int submits = 0;
  int fail_checks_with = 0;  // raised by the next check_ready calls
  int failing_checks = 0;    // how many more check_ready calls fail
  int fail_submits_with = 0;
  int failing_submits = 0;
};

class FakeProgramRunner : public console::ProgramRunnerPort {
 public:
  void replace_with(const std::string& program_name) override;
  std::vector<std::string> started;
  bool program_exists = true;
};

// A scratch folder removed at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// A Console on fakes, with drive C: and drive B: in two scratch folders.
struct TestConsole {
  // The Console prints on `printer_port` when one is given, else on the
  // MemoryPrinter below.
  explicit TestConsole(console::PrinterPort* printer_port = nullptr);

  void keys(std::string_view typed);  // one ordinary key per character
  void key(console::Key k) { keyboard.add(std::move(k)); }
  void pause_ms(long long ms) { keyboard.add(Pause{ms}); }
  void at_next_wait(std::function<void()> check) { keyboard.add(Checkpoint{std::move(check)}); }

  TempFolder drive_c;
  TempFolder drive_b;
  FakeClock clock;
  ScriptedKeyboard keyboard{clock};
  FakeDisplay display;
  MemoryPrinter printer;
  FakeProgramRunner programs;
  console::PosixFileSystem file_system;
  std::unique_ptr<console::Console> console;
};

// The UTF-8 text of `length` cells from (row, column).
std::string text_at(const console::TextScreen& screen, int row, int column, int length);

// Compares the whole screen with a golden text of 25 lines (trailing blanks
// of each line ignored) and prints both on a difference.
::testing::AssertionResult screen_is(const console::TextScreen& screen, std::string_view golden);

}  // namespace test
