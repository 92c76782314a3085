/*
 * Adds up the steps between clock readings, which must come less than a day apart for the midnight
 * rule to hold.
 */
#include "console/graphics/elapsed_seconds.h"

#include <cmath>

namespace console {

double seconds_since_midnight(const LocalTime& time) {
  return time.hour * 3600.0 + time.minute * 60.0 + time.second + time.fraction;
}

void ElapsedSeconds::update(double reading) {
  double step = reading - last_reading_;
  // From 86399.5 to 0.25 the step is -86399.25, which becomes 0.75.
  if (step < 0) {
    step += seconds_per_day;
  }
  seconds_ += step;
  last_reading_ = reading;
}

long long ElapsedSeconds::remaining_us(double duration_s) const {
  const double left_us = (duration_s - seconds_) * 1e6 - tolerance_s * 1e6;
  return left_us <= 0 ? 0 : static_cast<long long>(std::ceil(left_us));
}

}  // namespace console
