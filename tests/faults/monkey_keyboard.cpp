#include "tests/faults/monkey_keyboard.h"

#include <array>
#include <string_view>

namespace faults {
namespace {

constexpr long long kLongestJumpMs = 6 * 60 * 1000;  // past the idle blank-out

// Whole entries that take the program somewhere: menu choices, the save,
// the score files that exist, one that does not and one that is damaged.
constexpr std::array<std::string_view, 16> kWords = {
    "1\r",     "4\r",     "5\r\r\r", "6\r",    "6\r1\r", "6\r2\r", "\x1b\r", "1001\r",
    "1001\rY", "2002\rY", "3003\rY", "2002\r", "3003\r", "9999\r", "4004\r", "\r\r"};

// Keys that move through the screens: Enter, Esc, Tab, Y, N, digits.
constexpr std::string_view kSteering = "\r\r\r\x1b\x1b\tYNyn123456";

// clang-format off
constexpr std::array<int, 11> kEditingScans = {71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 59};
// clang-format on

}  // namespace

void MonkeyKeyboard::wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) {
  if (timeout_ms == 0) {
    return;  // nothing is ever typed ahead
  }
  if (before_each_wait) {
    before_each_wait(previous_, timeout_ms);
  }
  previous_.reset();
  if (pick(40) == 0) {
    ++clock_jumps;
    clock_.advance_ms(static_cast<long long>(random_() % kLongestJumpMs));
    if (timeout_ms > 0) {
      return;  // the wait ran out with no key
    }
  }
  if (keys_left_ == 0) {
    throw MonkeyDone{};
  }
  --keys_left_;
  ++keys_played;
  previous_ = random_key();
  keys.push_back(*previous_);
}

void MonkeyKeyboard::queue_word() {
  for (const char c : kWords[pick(kWords.size())]) {
    word_.push_back(console::ordinary_key(c));
  }
}

console::Key MonkeyKeyboard::random_key() {
  if (word_.empty() && pick(12) == 0) {
    queue_word();
  }
  if (!word_.empty()) {
    console::Key k = word_.front();
    word_.pop_front();
    return k;
  }
  const unsigned kind = pick(100);
  if (kind < 25) {
    return console::ordinary_key(kSteering[pick(kSteering.size())]);
  }
  if (kind < 55) {
    return console::ordinary_key(static_cast<char>(32 + pick(224)));
  }
  if (kind < 70) {
    return console::ordinary_key(static_cast<char>(pick(32)));
  }
  if (kind < 90) {
    return console::extended_key(kEditingScans[pick(kEditingScans.size())]);
  }
  return console::extended_key(static_cast<int>(pick(256)));
}

}  // namespace faults
