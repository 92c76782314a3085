#pragma once

#include <chrono>

#include "console/ports.h"

namespace test {

// A clock that moves only when told to: by a test, or by a fake keyboard
// whose wait lets time pass. It starts on 15 March 2024 at midnight.
class FakeClock : public console::ClockPort {
 public:
  console::LocalTime now() override;
  void set(int year, int month, int day, int hour, int minute, int second);
  void set_ms_since_midnight(long long ms);  // the date stays
  // Runs on, into the next days if need be.
  void advance_ms(long long ms);
  // How far advance_ms has moved the clock in all; setting it does not count.
  long long elapsed_ms() const { return elapsed_ms_; }
  // How far each reading moves the clock on, as real readings take time.
  long long reading_cost_ms = 0;

 private:
  std::chrono::sys_days day_{std::chrono::year{2024} / 3 / 15};
  long long ms_since_midnight_ = 0;
  long long elapsed_ms_ = 0;
};

}  // namespace test
