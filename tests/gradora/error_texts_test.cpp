#include "gradora/error_texts.h"

#include <gtest/gtest.h>

namespace {

using console::ConsoleError;

TEST(ErrorTexts, DescriptionAddsWhatTheConsoleSaidOnce) {
  EXPECT_EQ(gradora::describe_error(ConsoleError(62, "no field left")),
            "62 INPUT PAST END (no field left)");
  EXPECT_EQ(gradora::describe_error(ConsoleError(62)), "62 INPUT PAST END");
  EXPECT_EQ(gradora::describe_error(ConsoleError(24, ConsoleError(24, "no scheduler").what())),
            "24 DEVICE TIMEOUT (no scheduler)");
  EXPECT_EQ(gradora::describe_error(ConsoleError(25, "file a: b: c")),
            "25 PRINTER NOT READY (file a: b: c)");
}

}  // namespace
