#pragma once

#include "console/ports.h"

namespace console {

// The host's local date and time of day, to the microsecond.
class HostClock : public ClockPort {
 public:
  LocalTime now() override;
};

}  // namespace console
