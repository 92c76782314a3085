#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "console/screen/text_screen.h"

namespace test {

// Compares the whole screen with a golden text of 25 lines (trailing blanks
// of each line ignored) and prints both on a difference.
::testing::AssertionResult screen_is(const console::TextScreen& screen, std::string_view golden);

}  // namespace test
