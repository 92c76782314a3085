/*
 * Keeps simulated time as a calendar day plus milliseconds since midnight, and splits that pair
 * into local time fields on each reading. Setting and advancing both end in set_ms_since_midnight,
 * which carries whole days into the date.
 */
#include "tests/fakes/fake_clock.h"

namespace test {
namespace {

constexpr long long kMsPerDay = 24LL * 3600 * 1000;

}  // namespace

console::LocalTime FakeClock::now() {
  const std::chrono::year_month_day date{day_};
  console::LocalTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  const long long seconds = ms_since_midnight_ / 1000;
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  t.fraction = static_cast<double>(ms_since_midnight_ % 1000) / 1000.0;
  // Charged after the fields are filled, so a reading reports the moment before its own cost.
  advance_ms(reading_cost_ms);
  return t;
}

void FakeClock::set(int year, int month, int day, int hour, int minute, int second) {
  day_ = std::chrono::sys_days{std::chrono::year{year} / month / day};
  set_ms_since_midnight(((hour * 60LL + minute) * 60 + second) * 1000);
}

void FakeClock::set_ms_since_midnight(long long ms) {
  // For example, 90,000,000 ms moves the date on by one day and leaves 3,600,000 ms, which reads
  // as 01:00.
  day_ += std::chrono::days{ms / kMsPerDay};
  ms_since_midnight_ = ms % kMsPerDay;
}

void FakeClock::advance_ms(long long ms) {
  elapsed_ms_ += ms;
  set_ms_since_midnight(ms_since_midnight_ + ms);
}

}  // namespace test
