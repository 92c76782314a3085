#pragma once

#include <deque>
#include <string>

#include "console/keyboard/key.h"
#include "console/screen/text_screen.h"

namespace console {

// The local date and time of day.
struct LocalTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  double fraction = 0.0;  // of the current second, 0 <= fraction < 1
};

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual LocalTime now() = 0;
};

class KeyboardPort {
 public:
  virtual ~KeyboardPort() = default;
  // Blocks until at least one key arrives or `timeout_ms` passes (a negative
  // timeout waits without limit, 0 only collects what is there) and appends
  // the keys, in the order typed, to `keys`. Throws ProgramInterrupted after
  // a terminating signal.
  virtual void wait_for_keys(std::deque<Key>& keys, int timeout_ms) = 0;
};

class TextDisplayPort {
 public:
  virtual ~TextDisplayPort() = default;
  // Shows the screen; called before every wait, so a renderer sends only
  // what changed since the last call.
  virtual void present(const TextScreen& screen) = 0;
  virtual void beep() = 0;
};

class ProgramRunnerPort {
 public:
  virtual ~ProgramRunnerPort() = default;
  // Replaces the running program; returns only by throwing ConsoleError
  // (53 when there is no such program).
  virtual void replace_with(const std::string& program_name) = 0;
};

}  // namespace console
