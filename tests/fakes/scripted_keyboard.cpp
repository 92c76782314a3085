#include "tests/fakes/scripted_keyboard.h"

#include <algorithm>

namespace test {

void ScriptedKeyboard::wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) {
  using Kind = ScriptItem::Kind;
  if (before_each_wait) {
    before_each_wait();
  }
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
      const auto check = std::move(item.check);
      script_.pop_front();
      check();
      continue;
    }
    if (item.kind == Kind::pause) {
      let_time_pass(item, timeout_ms);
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

// A wait with a timeout ends when it runs out, the rest of the pause left
// for the next wait; a wait without one sits through the whole pause.
void ScriptedKeyboard::let_time_pass(ScriptItem& pause, int timeout_ms) {
  const long long step =
      timeout_ms < 0 ? pause.pause_ms : std::min<long long>(pause.pause_ms, timeout_ms);
  clock_.advance_ms(step);
  pause.pause_ms -= step;
  if (pause.pause_ms == 0) {
    script_.pop_front();
  }
}

}  // namespace test
