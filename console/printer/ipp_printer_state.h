#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// What a print queue says about itself (the Get-Printer-Attributes
// answer), reduced to what decides whether a step may go out.
struct IppPrinterState {
  static constexpr int idle = 3;
  static constexpr int processing = 4;
  static constexpr int stopped = 5;

  bool exists = true;
  int state = idle;                  // printer-state
  std::vector<std::string> reasons;  // printer-state-reasons, as sent
  bool accepting_jobs = true;        // printer-is-accepting-jobs
};

// A reason keyword without its severity: "media-empty-error" is
// "media-empty".
std::string_view reason_without_severity(std::string_view reason);

// Raises the ConsoleError that the state stands for: 25 when the queue is
// missing, refusing jobs, stopped or paused; on a queue that is printing or
// stopped, 27 when paper is wanted and 25 when the printer is off-line.
// Returns when the queue can take a job.
void check_printer_state(const IppPrinterState& state, std::string_view queue);

}  // namespace console
