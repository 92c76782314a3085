/*
 * Gives a Console everything it needs to run inside a test: a clock moved by hand, a keyboard
 * played from a script, a printer and a program runner that fail on demand, and drives in scratch
 * folders. A test fills the script first; each wait for keys then plays part of it, and its pauses
 * advance the clock the Console was given, so idle time costs no real time. A used-up script ends
 * the run with an exception. Afterwards text_at and screen_is look at what the screen shows.
 */
#include "tests/support/test_console.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/console_error.h"
#include "console/program_end.h"
#include "console/screen/codepage437.h"

namespace test {
namespace {

constexpr long long kMsPerDay = 24LL * 3600 * 1000;

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in{std::string(text)};
  while (std::getline(in, line)) {
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  lines.resize(std::max<std::size_t>(lines.size(), console::TextScreen::rows));
  return lines;
}

}  // namespace

// Splits the one millisecond count into fields: 3,661,500 ms becomes 01:01:01 with a fraction of
// 0.5.
console::LocalTime FakeClock::now() {
  console::LocalTime t;
  t.year = year_;
  t.month = month_;
  t.day = day_;
  const long long seconds = ms_since_midnight_ / 1000;
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  t.fraction = static_cast<double>(ms_since_midnight_ % 1000) / 1000.0;
  return t;
}

// Starts at a whole second. The 60LL makes the sum long long before it is scaled to milliseconds.
void FakeClock::set(int year, int month, int day, int hour, int minute, int second) {
  year_ = year;
  month_ = month;
  day_ = day;
  ms_since_midnight_ = ((hour * 60LL + minute) * 60 + second) * 1000;
}

void FakeClock::advance_ms(long long ms) {
  using namespace std::chrono;
  ms_since_midnight_ += ms;
  // Whole days are carried into the date. From 23:59:30 on 31 December 2024, 60,000 ms make
  // 86,430,000: one day passed and 30,000 ms left, so 00:00:30 on 1 January 2025.
  const long long days_passed = ms_since_midnight_ / kMsPerDay;
  ms_since_midnight_ %= kMsPerDay;
  if (days_passed > 0) {
    // Adding the days as sys_days lets the calendar settle month ends and leap years.
    const year_month_day date{sys_days{year_month_day{year{year_}, month(month_), day(day_)}} +
                              days{days_passed}};
    year_ = static_cast<int>(date.year());
    month_ = static_cast<int>(static_cast<unsigned>(date.month()));
    day_ = static_cast<int>(static_cast<unsigned>(date.day()));
  }
}

// Plays the script up to the next key or the end of the timeout. A negative timeout waits without
// limit, and 0 only looks.
void ScriptedKeyboard::wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) {
  using Kind = ScriptItem::Kind;
  if (before_each_wait) {
    before_each_wait();
  }
  // Only typed-ahead keys at the very front are taken here, so a look that does not wait finds
  // them but leaves ordinary keys in the script.
  while (!script_.empty() && script_.front().kind == Kind::typed_ahead) {
    keys.push_back(script_.front().key);
    script_.pop_front();
  }
  if (!keys.empty() || timeout_ms == 0) {
    return;
  }
  while (!script_.empty()) {
    ScriptItem& item = script_.front();
    if (item.kind == Kind::checkpoint) {
      // The pop destroys the item, so its check is moved out first. The check then runs on a
      // script without itself, and the same wait goes on to the next item.
      const auto check = std::move(item.check);
      script_.pop_front();
      check();
      continue;
    }
    if (item.kind == Kind::pause) {
      // A limited wait uses up at most its timeout: a pause of 5000 ms under waits of 2000 ms
      // lasts three waits, of 2000, 2000 and 1000 ms.
      const long long step =
          timeout_ms < 0 ? item.pause_ms : std::min<long long>(item.pause_ms, timeout_ms);
      clock_.advance_ms(step);
      item.pause_ms -= step;
      if (item.pause_ms == 0) {
        script_.pop_front();
      }
      // A limited wait ends without a key even if the pause ran out early; the key behind it comes
      // at the next wait.
      if (timeout_ms >= 0) {
        return;
      }
      continue;
    }
    keys.push_back(std::move(item.key));
    script_.pop_front();
    return;
  }
  throw ScriptExhausted{};
}

void MemoryPrinter::check_ready() {
  if (failing_checks > 0) {
    --failing_checks;
    throw console::ConsoleError(fail_checks_with);
  }
}

// A failed submit leaves the text and the count as they were, so both tell only of sheets that got
// through.
void MemoryPrinter::submit(std::string_view text) {
  if (failing_submits > 0) {
    --failing_submits;
    throw console::ConsoleError(fail_submits_with);
  }
  printed += text;
  ++submits;
}

// Never returns. The name is noted before either throw, so a failed start is recorded too; a
// successful one ends the program with status 0.
void FakeProgramRunner::replace_with(const std::string& program_name) {
  started.push_back(program_name);
  if (!program_exists) {
    throw console::ConsoleError(53);
  }
  throw console::ProgramEnd{0};
}

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/veltracor-test-XXXXXX";
  // mkdtemp writes the folder's real name over the X's, so it needs the string's own buffer.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch folder");
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
}

// A file that cannot be opened reads as an empty string; exists() tells the two apart.
std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempFolder::exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

TestConsole::TestConsole(console::PrinterPort* printer_port) {
  console::DriveFolders folders;
  folders.drive_b = drive_b.path().string();
  folders.drive_c = drive_c.path().string();
  // The console is the last member declared, so it is destroyed before the fakes and folders it
  // was built on.
  console = std::make_unique<console::Console>(
      console::ConsolePorts{display, keyboard, clock, file_system,
                            printer_port != nullptr ? *printer_port : printer, programs, folders});
}

void TestConsole::keys(std::string_view typed) {
  for (const char c : typed) {
    keyboard.add(console::Key(1, c));
  }
}

// The length counts cells, not bytes: one code page 437 character may take several bytes in UTF-8.
std::string text_at(const console::TextScreen& screen, int row, int column, int length) {
  std::string cp437;
  for (int i = 0; i < length; ++i) {
    cp437 += static_cast<char>(screen.cell(row, column + i).code);
  }
  return console::cp437::to_utf8(cp437);
}

::testing::AssertionResult screen_is(const console::TextScreen& screen, std::string_view golden) {
  const auto actual = lines_of(screen.to_text());
  const auto expected = lines_of(golden);
  if (actual == expected) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream report;
  report << "screen differs (row: actual | expected)\n";
  for (std::size_t row = 0; row < std::max(actual.size(), expected.size()); ++row) {
    const std::string a = row < actual.size() ? actual[row] : "";
    const std::string e = row < expected.size() ? expected[row] : "";
    report << (a == e ? "  " : "! ") << (row + 1) << ": [" << a << "]";
    if (a != e) {
      report << "\n     expected [" << e << "]";
    }
    report << "\n";
  }
  return ::testing::AssertionFailure() << report.str();
}

}  // namespace test
