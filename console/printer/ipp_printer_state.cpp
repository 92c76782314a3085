#include "console/printer/ipp_printer_state.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/console_error.h"
#include "console/error_numbers.h"

namespace console {

namespace {

bool has_reason(const IppPrinterState& state, std::string_view wanted) {
  return std::any_of(state.reasons.begin(), state.reasons.end(), [&](const std::string& reason) {
    return reason_without_severity(reason) == wanted;
  });
}

[[noreturn]] void fail(int number, std::string_view queue, std::string_view why) {
  throw ConsoleError(number, "print queue " + std::string(queue) + " " + std::string(why));
}

}  // namespace

std::string_view reason_without_severity(std::string_view reason) {
  constexpr std::array<std::string_view, 3> severities = {"-error", "-warning", "-report"};
  for (const std::string_view severity : severities) {
    if (reason.size() > severity.size() && reason.ends_with(severity)) {
      return reason.substr(0, reason.size() - severity.size());
    }
  }
  return reason;
}

void check_printer_state(const IppPrinterState& state, std::string_view queue) {
  if (!state.exists) {
    fail(error::device_fault, queue, "does not exist");
  }
  if (!state.accepting_jobs) {
    fail(error::device_fault, queue, "is not accepting jobs");
  }
  // The reasons come from the backend of the last job and stay when it
  // ends: on an idle queue nobody is watching the printer, and heeding them
  // would hold every job back from the one run that can clear them.
  if (state.state == IppPrinterState::idle) {
    return;
  }
  // Paper first: a printer out of paper is usually stopped as well, and
  // loading paper is what the user has to do.
  if (has_reason(state, "media-empty") || has_reason(state, "media-needed")) {
    fail(error::out_of_paper, queue, "is out of paper");
  }
  if (has_reason(state, "paused")) {
    fail(error::device_fault, queue, "is paused");
  }
  if (state.state == IppPrinterState::stopped) {
    fail(error::device_fault, queue, "is stopped");
  }
  if (has_reason(state, "offline")) {
    fail(error::device_fault, queue, "is off-line");
  }
}

}  // namespace console
