#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console_error.h"
#include "console/printer/printer_port.h"

namespace test {

// Collects submitted sheets in a string; fails on demand with a platform
// number.
class MemoryPrinter : public console::PrinterPort {
 public:
  void check_ready() override;
  console::Delivery submit(std::string_view text) override;
  void set_job_title(std::string_view utf8_title) override { title_ = utf8_title; }
  std::string printed;
  std::vector<std::string> titles;  // of each sheet submitted
  int submits = 0;
  int fail_checks_with = 0;  // raised by the next check_ready calls
  int failing_checks = 0;    // how many more check_ready calls fail
  int fail_submits_with = 0;
  int failing_submits = 0;
  // What the failures say beyond their number.
  console::ErrorCause fail_cause = console::ErrorCause::unspecified;
  std::string saves_as;  // the file each sheet is said to be saved as

 private:
  std::string title_;
};

}  // namespace test
