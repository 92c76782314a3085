#include "console/graphics/elapsed_seconds.h"

#include <cmath>

namespace console {

double seconds_since_midnight(const LocalTime& time) {
  return time.hour * 3600.0 + time.minute * 60.0 + time.second + time.fraction;
}

void ElapsedSeconds::update(double reading) {
  double step = reading - last_reading_;
  if (step < 0) {
    step += seconds_per_day;
  }
  seconds_ += step;
  last_reading_ = reading;
}

int ElapsedSeconds::remaining_ms(double duration_s) const {
  const double left_ms = (duration_s - seconds_ - tolerance_s) * 1000;
  return left_ms <= 0 ? 0 : static_cast<int>(std::ceil(left_ms));
}

}  // namespace console
