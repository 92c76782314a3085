#pragma once

#include <deque>
#include <functional>

#include "console/ports.h"
#include "tests/fakes/fake_clock.h"

namespace test {

// Keys and pauses, played to the Console in order. A key is typed when the
// program waits for one; a pause lets the clock run on while no key is
// pressed. When the script is used up, a wait for a key throws
// ScriptExhausted instead of hanging the run.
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
  void let_time_pass(ScriptItem& pause, int timeout_ms);

  FakeClock& clock_;
  std::deque<ScriptItem> script_;
};

}  // namespace test
