/*
 * Pins the one-line text describe_error makes of a ConsoleError: the code, its fixed message, then
 * any detail in parentheses.
 */
#include "gradora_class/error_texts.h"

#include <gtest/gtest.h>

namespace {

using console::ConsoleError;

TEST(ErrorTexts, DescriptionAddsWhatTheConsoleSaidOnce) {
  EXPECT_EQ(gradora::describe_error(ConsoleError(62, "no field left")),
            "62 INPUT PAST END (no field left)");
  // Without a detail the parentheses go too, so the text ends at the message.
  EXPECT_EQ(gradora::describe_error(ConsoleError(62)), "62 INPUT PAST END");
  // The detail is data: nothing in it is taken apart again.
  EXPECT_EQ(gradora::describe_error(ConsoleError(24, "console error 5: x")),
            "24 DEVICE TIMEOUT (console error 5: x)");
  EXPECT_EQ(gradora::describe_error(ConsoleError(25, "file a: b: c")),
            "25 PRINTER NOT READY (file a: b: c)");
}

}  // namespace
