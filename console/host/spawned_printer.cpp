#include "console/host/spawned_printer.h"

#include <unistd.h>

#include <optional>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/child_process.h"
#include "console/host/running_program.h"

namespace console {
namespace {

bool is_printer_error(int number) {
  return number == error::device_timeout || number == error::device_fault ||
         number == error::out_of_paper || number == error::disk_full;
}

// The helper's ending as the printer's error; nothing when it printed.
std::optional<ConsoleError> error_of(const ChildProcess::Ending& ending) {
  using How = ChildProcess::Ending::How;
  switch (ending.how) {
    case How::interrupted:
      // The program is asked to end: it need not wait for the helper.
      return ConsoleError(error::device_fault, "printing was interrupted");
    case How::out_of_time:
      return ConsoleError(error::device_timeout, "the print helper did not finish in time");
    case How::killed_by_signal:
      return ConsoleError(error::device_fault, "the print helper failed");
    case How::exited:
      break;
  }
  if (ending.exit_status == 0) {
    return std::nullopt;
  }
  return ConsoleError(
      is_printer_error(ending.exit_status) ? ending.exit_status : error::device_fault,
      ending.error_output.empty() ? "the print helper failed" : ending.error_output);
}

}  // namespace

void SpawnedPrinter::check_ready() {
  const auto now = std::chrono::steady_clock::now();
  if (last_ready_ && now - *last_ready_ < ready_for) {
    return;
  }
  last_ready_.reset();
  run("check", {}, {});
  last_ready_ = std::chrono::steady_clock::now();
}

void SpawnedPrinter::submit(std::string_view text) {
  last_ready_.reset();
  run("submit", {title_}, text);
}

void SpawnedPrinter::run(const std::string& request, const std::vector<std::string>& last_words,
                         std::string_view input) {
  std::vector<std::string> words{helper_path_, request};
  words.insert(words.end(), arguments_.begin(), arguments_.end());
  words.insert(words.end(), last_words.begin(), last_words.end());
  std::optional<ChildProcess> helper = ChildProcess::spawn(words);
  if (!helper) {
    throw ConsoleError(error::device_fault, "cannot start the print helper " + helper_path_);
  }
  helper->send_input(input);
  if (std::optional<ConsoleError> failure = error_of(helper->wait(time_limit))) {
    throw *failure;
  }
}

std::string print_helper_path() { return companion_program_path("veltracor-print"); }

}  // namespace console
