/*
 * Checks the clock against the C library's local time, and the counting of elapsed seconds from
 * readings that start again at midnight.
 */
#include "console/host/host_clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "console/graphics/elapsed_seconds.h"

namespace {

TEST(HostClock, ReadsTheLocalTimeOfDay) {
  // One reading before and one after, so that the clock's own must lie between the two.
  const std::time_t before = std::time(nullptr);
  const console::LocalTime now = console::HostClock().now();
  const std::time_t after = std::time(nullptr);
  std::tm local{};
  localtime_r(&before, &local);
  std::tm local_after{};
  localtime_r(&after, &local_after);
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_EQ(now.month, local.tm_mon + 1);
  EXPECT_EQ(now.day, local.tm_mday);
  const int seconds = now.hour * 3600 + now.minute * 60 + now.second;
  // A leap second may read as 60; it is counted as 59 here.
  EXPECT_GE(seconds, local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59));
  EXPECT_LE(seconds, local_after.tm_hour * 3600 + local_after.tm_min * 60 + local_after.tm_sec);
  EXPECT_GE(now.fraction, 0.0);
  EXPECT_LT(now.fraction, 1.0);
}

TEST(HostClock, MovesOnBetweenReadings) {
  console::HostClock clock;
  const double first = console::seconds_since_midnight(clock.now());
  const double second = console::seconds_since_midnight(clock.now());
  console::ElapsedSeconds elapsed(first);
  elapsed.update(second);
  EXPECT_GE(elapsed.seconds(), 0.0);
  EXPECT_LT(elapsed.seconds(), 1.0);
}

// From 86399.5 to midnight is 0.5 s, and 0.3 s more makes 0.8.
TEST(ElapsedSeconds, ABackwardReadingIsMidnight) {
  console::ElapsedSeconds elapsed(86399.5);
  elapsed.update(86399.9);
  elapsed.update(0.3);
  EXPECT_NEAR(elapsed.seconds(), 0.8, 1e-9);
  // As a double 0.8f is about 0.80000001, just above the elapsed time, so it is reached only if
  // float rounding is allowed for.
  EXPECT_TRUE(elapsed.reached(0.8f));
  EXPECT_FALSE(elapsed.reached(0.81));
  EXPECT_EQ(elapsed.remaining_us(1.0), 200000 - 1);
}

}  // namespace
