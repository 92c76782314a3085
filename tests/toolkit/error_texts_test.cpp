#include "toolkit/error_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorTexts, EveryNumberHasTheMenusMessageOrItsName) {
  // clang-format off
  const struct { int number; const char* text; } cases[] = {
      {25, "PRINTER NOT READY"},      {27, "PRINTER NOT READY"},
      {24, "DEVICE TIMEOUT"},         {70, "FILE BUSY"},
      {71, "DISK DRIVE NOT READY"},   {72, "DISK MEDIA ERROR"},
      {7,  "OUT OF MEMORY"},          {61, "DISK FULL"},
      {53, "FILE NOT FOUND"},         {62, "INPUT PAST END"},
      {64, "BAD FILE NAME"},          {68, "DEVICE UNAVAILABLE"},
      {75, "PATH/FILE ACCESS ERROR"}, {5,  "ILLEGAL FUNCTION CALL"},
      {99, "ERROR"},                  {0,  "ERROR"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(toolkit::error_text(c.number), c.text) << c.number;
  }
}

}  // namespace
