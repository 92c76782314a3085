#include "console/host/host_clock.h"

#include <time.h>

namespace console {

LocalTime HostClock::now() {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  tm local{};
  localtime_r(&wall.tv_sec, &local);
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second shows as 60; the PC's clock never did.
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  t.fraction = static_cast<double>(wall.tv_nsec) / 1e9;
  return t;
}

}  // namespace console
