#pragma once

#include <string>

#include "console/console.h"
#include "toolkit/colour_scheme.h"
#include "toolkit/framed_panel.h"

namespace toolkit {

// The toolkit's share of the program-wide state: the colour roles, the
// current panel, the key of the last key wait and the message line.
struct ScreenState {
  explicit ScreenState(console::Console& c) : console(c) {}

  console::Console& console;
  ColourScheme colours;
  FramedPanel panel;

  console::Key last_key;  // the key that ended the last key wait

  std::string bottom_message;
  bool reporting_error = false;
  // Nobody at the keyboard (gradora's command line): the error of a failing
  // step is raised to its caller instead of being shown and tried again.
  bool unattended = false;
};

}  // namespace toolkit
