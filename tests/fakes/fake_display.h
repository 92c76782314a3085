#pragma once

#include "console/ports.h"

namespace test {

// A text display that shows nothing and counts what it was asked to do.
class FakeDisplay : public console::TextDisplayPort {
 public:
  void present(const console::TextScreen&) override { ++presents; }
  void beep() override { ++beeps; }
  int presents = 0;
  int beeps = 0;
};

}  // namespace test
