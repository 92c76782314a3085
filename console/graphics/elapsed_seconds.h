#pragma once

#include "console/ports.h"

namespace console {

inline constexpr double seconds_per_day = 86400;

double seconds_since_midnight(const LocalTime& time);

// Time gone by, from readings of a clock that starts again from 0 at
// midnight: a reading below the one before means that midnight passed.
class ElapsedSeconds {
 public:
  explicit ElapsedSeconds(double start_reading) : last_reading_(start_reading) {}

  void update(double reading);
  double seconds() const { return seconds_; }

  // Whether `duration_s` has gone by. A microsecond short counts as gone:
  // readings carry rounding (a single-precision 0.2 is 0.2000000030), and
  // no wait needs to be finer.
  bool reached(double duration_s) const { return seconds_ + tolerance_s >= duration_s; }
  // The sleep, in whole microseconds rounded up, until `duration_s` has gone by.
  long long remaining_us(double duration_s) const;

 private:
  static constexpr double tolerance_s = 1e-6;

  double last_reading_;
  double seconds_ = 0;
};

}  // namespace console
