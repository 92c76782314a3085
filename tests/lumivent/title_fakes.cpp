#include "tests/lumivent/title_fakes.h"

#include <algorithm>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/graphics/font8x8.h"
#include "console/graphics/graphics_text.h"

namespace lumivent_test {

console::LocalTime FakeClock::now() {
  constexpr long long ms_per_day = 86400000;
  // Wraps at midnight as a wall clock does, while now_ms_ runs on. 36061250 ms gives 10:01:01 and
  // a fraction of 0.25.
  const long long ms = now_ms_ % ms_per_day;
  now_ms_ += reading_cost_ms;
  console::LocalTime t;
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.fraction = static_cast<double>(ms % 1000) / 1000;
  return t;
}

bool ScheduledKeyboard::deliver(std::deque<console::Key>& keys) {
  bool delivered = false;
  // Stops at the first key not yet due, so the queue must be in order of time; wait_for_keys sorts
  // it first.
  while (!scheduled_.empty() && scheduled_.front().at_ms <= clock_.elapsed_ms()) {
    keys.push_back(scheduled_.front().key);
    scheduled_.pop_front();
    delivered = true;
  }
  return delivered;
}

void ScheduledKeyboard::wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) {
  timeouts_ms.push_back(timeout_ms);
  // A program that never stops would hang the test; this ends it instead.
  if (timeouts_ms.size() > 20000) {
    throw std::runtime_error("the program kept waiting");
  }
  // type_at takes moments in any order. A stable sort keeps keys of the same moment as they were
  // typed.
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](const Typed& a, const Typed& b) { return a.at_ms < b.at_ms; });
  if (timeout_ms <= 0) {
    // The cost comes before the delivery, so a key that falls due during the look is still found
    // by it.
    clock_.advance_ms(look_cost_ms);
  }
  if (deliver(keys) || timeout_ms <= 0) {
    return;
  }
  long long wake_ms = clock_.elapsed_ms() + timeout_ms;
  if (!scheduled_.empty()) {
    // At 4000 with a timeout of 200, a key due at 4150 ends the wait at 4150.
    wake_ms = std::min(wake_ms, scheduled_.front().at_ms);
  }
  clock_.advance_ms(wake_ms - clock_.elapsed_ms());
  deliver(keys);
}

const console::DisplayMemory* RecordingDisplay::shown_at(long long elapsed_ms) const {
  const console::DisplayMemory* shown = nullptr;
  for (const Snapshot& s : snapshots) {
    if (s.at_ms <= elapsed_ms) {
      // Snapshots are in order of time, so the last one that fits is the answer. The pointer is
      // good only until another picture is added.
      shown = &s.memory;
    }
  }
  return shown;
}

std::vector<long long> RecordingTones::beat_starts_ms() const {
  std::vector<long long> starts;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    // The opening thump is 0.4 ticks; the double thump's 37 Hz part is 0.1.
    if (tones[i].tone_hz == 37 && tones[i].duration_ticks > 0.3) {
      starts.push_back(tones[i].at_ms);
    }
  }
  return starts;
}

void RecordingPrograms::replace_with(const std::string& name) {
  if (fail_with == console::error::file_not_found) {
    throw console::ConsoleError(fail_with, "not found in " + fake_program_folders);
  }
  if (fail_with != 0) {
    throw console::ConsoleError(fail_with, name);
  }
  started = name;
  started_at_ms = clock_.elapsed_ms();
  throw Replaced{name};
}

std::string FakeImageFiles::read_start(const std::string& name, std::size_t max_bytes) {
  ++reads;
  if (on_read) {
    // Runs even when the read is about to fail, so a test can type a key during either.
    on_read();
  }
  if (fail_with != 0) {
    throw console::ConsoleError(fail_with, name);
  }
  const auto found = files.find(name);
  if (found == files.end()) {
    throw console::ConsoleError(console::error::file_not_found, name);
  }
  return found->second.substr(0, max_bytes);
}

namespace {

bool cell_shows(const console::DisplayMemory& memory, int row, int column, unsigned char code) {
  const console::GlyphRows rows = console::glyph_rows(code);
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool lit = (rows[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
      // Rows and columns count from 1 and cells are 8 pixels square: row 14, column 14 starts at
      // 104,104. The glyph's highest bit is its leftmost pixel.
      const int pixel = memory.pixel((column - 1) * 8 + dx, (row - 1) * 8 + dy);
      if (pixel != (lit ? console::text_colour : 0)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::string text_at(const console::DisplayMemory& memory, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    char found = '~';  // no glyph matches this cell
    // Codes 32 to 95 have capitals but no small letters, and leave out ~, so that mark cannot be a
    // real match.
    for (int code = 32; code < 96; ++code) {
      if (cell_shows(memory, row, column + i, static_cast<unsigned char>(code))) {
        found = static_cast<char>(code);
        break;
      }
    }
    text.push_back(found);
  }
  return text;
}

}  // namespace lumivent_test
