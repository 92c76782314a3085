/*
 * Checks the wording of console errors at two levels: error_text turns a bare number into a
 * message, and describe_error puts the number before that message and any detail after it in
 * parentheses. Several numbers may share a text, as 25 and 27 do, while 0 and 99 get the plain
 * "ERROR".
 */
#include "gradora/error_texts.h"

#include <gtest/gtest.h>

namespace {

using console::ConsoleError;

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
    EXPECT_EQ(gradora::error_text(c.number), c.text) << c.number;
  }
}

TEST(ErrorTexts, DescriptionAddsWhatTheConsoleSaidOnce) {
  EXPECT_EQ(gradora::describe_error(ConsoleError(62, "no field left")),
            "62 INPUT PAST END (no field left)");
  // Without a detail the parentheses go too, rather than standing empty after the message.
  EXPECT_EQ(gradora::describe_error(ConsoleError(62)), "62 INPUT PAST END");
  // The detail is data: nothing in it is taken apart again.
  EXPECT_EQ(gradora::describe_error(ConsoleError(24, "console error 5: x")),
            "24 DEVICE TIMEOUT (console error 5: x)");
  EXPECT_EQ(gradora::describe_error(ConsoleError(25, "file a: b: c")),
            "25 PRINTER NOT READY (file a: b: c)");
}

}  // namespace
