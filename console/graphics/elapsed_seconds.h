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

 private:
  double last_reading_;
  double seconds_ = 0;
};

}  // namespace console
