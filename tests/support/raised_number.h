#pragma once

#include "console/console_error.h"

namespace test {

// The number of the ConsoleError that `action` raises, or 0 when it raises
// none.
template <typename Action>
int raised_number(Action&& action) {
  try {
    action();
  } catch (const console::ConsoleError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace test
