#pragma once

#include <array>
#include <string>

#include "toolkit/line_editor.h"

namespace toolkit {

struct ScreenState;

// A numbered list of choices in the panel just drawn, answered through a
// two-cell line editor field. Returns the entry that ended it, Esc or an
// answer from 1 to 10; the caller checks the answer against its real
// choices.
class OptionList {
 public:
  static constexpr int highest_answer = 10;

  OptionList(ScreenState& screen, std::string title, std::array<std::string, 6> items)
      : s_(screen), title_(std::move(title)), items_(std::move(items)) {}

  Entry run();

 private:
  void draw();

  ScreenState& s_;
  std::string title_;
  std::array<std::string, 6> items_;
};

}  // namespace toolkit
