#pragma once

#include <string>
#include <string_view>

#include "console/console_error.h"
#include "console/printer/printer_port.h"

namespace faults {

// A printer that goes away for a while in the middle of a sheet: the
// checks from the `first_failing_check`-th on fail, `failing_checks` of
// them, then `failing_submits` hand-overs fail; all with `number`.
class FlakyPrinter : public console::PrinterPort {
 public:
  void check_ready() override {
    ++checks;
    if (checks >= first_failing_check && failed_checks < failing_checks) {
      ++failed_checks;
      throw console::ConsoleError(number, "printer away");
    }
  }
  console::Delivery submit(std::string_view text) override {
    if (failed_submits < failing_submits) {
      ++failed_submits;
      throw console::ConsoleError(number, "printer refused the sheet");
    }
    printed += text;
    titles += title + "\n";
    ++submits;
    return {};
  }
  void set_job_title(std::string_view utf8_title) override { title = utf8_title; }

  int number = 0;
  int first_failing_check = 1;
  int failing_checks = 0;
  int failing_submits = 0;

  int checks = 0;
  int failed_checks = 0;
  int failed_submits = 0;
  int submits = 0;
  std::string printed;
  std::string title;   // the one given last
  std::string titles;  // of each sheet submitted, one a line
};

}  // namespace faults
