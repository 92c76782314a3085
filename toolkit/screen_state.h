#pragma once

#include <string>

#include "console/console.h"
#include "toolkit/colour_scheme.h"
#include "toolkit/framed_panel.h"

namespace toolkit {

// The toolkit's share of the program-wide state: the colour roles, the
// current panel, the answer state of the last entry or key wait and the
// message line.
struct ScreenState {
  explicit ScreenState(console::Console& c) : console(c) {}

  console::Console& console;
  ColourScheme colours;
  FramedPanel panel;

  std::string answer;     // the text typed into the line editor
  console::Key last_key;  // the key that ended the last entry or key wait
  float answer_value = 0.0f;

  std::string bottom_message;
  bool reporting_error = false;
  // Nobody at the keyboard (gradora's command line): the error of a failing
  // step is raised to its caller instead of being shown and tried again.
  bool unattended = false;
};

}  // namespace toolkit
