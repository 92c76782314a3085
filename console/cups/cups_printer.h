#pragma once

#include <string>
#include <string_view>

#include "console/printer/printer_port.h"

namespace console {

struct CupsTimeouts {
  int connect_ms = 5'000;  // to reach the scheduler
  // For each answer; libcups first waits a second for an early answer
  // before it waits this long, so that a request takes at most 5 s.
  int answer_ms = 4'000;
};

// A CUPS destination: the user's default (lpoptions, LPDEST, PRINTER) when
// no name is given. Every call asks the scheduler afresh. A sheet is one
// plain-text job, set at a pitch at which 80 columns fit the queue's paper;
// the queue's state is asked before anything is sent, so a queue that
// cannot print (25, 27) or a scheduler that does not answer (24) leaves no
// job behind. A job the scheduler accepts is handed over as it stands:
// whatever happens to it later is the spooler's to hold and resume, as
// with lp, and it is never cancelled here.
class CupsPrinter : public PrinterPort {
 public:
  explicit CupsPrinter(std::string name = {}, std::string instance = {}, CupsTimeouts timeouts = {})
      : name_(std::move(name)), instance_(std::move(instance)), timeouts_(timeouts) {}

  void check_ready() override;
  Delivery submit(std::string_view text) override;
  void set_job_title(std::string_view utf8_title) override { title_ = utf8_title; }

 private:
  std::string name_;
  std::string instance_;
  CupsTimeouts timeouts_;
  std::string title_;
};

}  // namespace console
