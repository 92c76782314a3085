#pragma once

#include <string>
#include <string_view>

#include "console/printer/printer_port.h"

namespace console {

struct CupsTimeouts {
  int connect_ms = 5'000;  // to reach the scheduler, and for each answer
  int job_ms = 30'000;     // for a submitted sheet to finish printing
  int poll_ms = 200;       // between looks at a job still printing
};

// A CUPS destination: the user's default (lpoptions, LPDEST, PRINTER) when
// no name is given. Every call asks the scheduler afresh; a sheet is one
// plain-text job, and submit returns once it has printed. A scheduler that
// does not answer, or a job that does not finish in time, raises 24; the
// queue's state decides the rest (25, 27). A job that failed is cancelled,
// so a retried sheet is printed once.
class CupsPrinter : public PrinterPort {
 public:
  explicit CupsPrinter(std::string name = {}, std::string instance = {}, CupsTimeouts timeouts = {})
      : name_(std::move(name)), instance_(std::move(instance)), timeouts_(timeouts) {}

  void check_ready() override;
  void submit(std::string_view text) override;

 private:
  std::string name_;
  std::string instance_;
  CupsTimeouts timeouts_;
};

}  // namespace console
