/*
 * Runs a helper program as a child process and turns the ways it can end into printer errors. The
 * constructor starts it, send passes on input as often as needed, and finish or abandon then
 * closes the input and waits for the end. Both send and finish judge an ending through error_of,
 * so a helper that dies early reports the same error as one that fails at the end.
 */
#include "console/host/print_helper.h"

#include <optional>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/running_program.h"
#include "console/printer/print_helper_status.h"

namespace console {
namespace {

// A helper that has stopped reading has said why by the time it ends.
constexpr std::chrono::milliseconds kTimeToSayWhy{5'000};

ChildProcess started(const std::string& helper_path, const std::vector<std::string>& request) {
  std::vector<std::string> words{helper_path};
  words.insert(words.end(), request.begin(), request.end());
  std::optional<ChildProcess> helper = ChildProcess::spawn(words);
  if (!helper) {
    throw ConsoleError(error::device_fault, "cannot start the print helper " + helper_path);
  }
  return std::move(*helper);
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
  // Only a nonzero exit status gets here; what the helper wrote to its error output goes along
  // with it.
  return print_helper_error(ending.exit_status, ending.error_output);
}

}  // namespace

PrintHelperRun::PrintHelperRun(const std::string& helper_path,
                               const std::vector<std::string>& request)
    : helper_path_(helper_path), helper_(started(helper_path, request)) {}

void PrintHelperRun::send(std::string_view bytes, std::chrono::milliseconds stall_limit) {
  using Sent = ChildProcess::Sent;
  switch (helper_.send_part(bytes, stall_limit)) {
    case Sent::all:
      return;
    case Sent::stalled:
      throw ConsoleError(error::device_timeout, "the print helper takes nothing");
    case Sent::interrupted:
      throw ConsoleError(error::device_fault, "printing was interrupted");
    case Sent::not_taken:
      break;
  }
  // The exit status says more than the refused write, so the ending is collected first. A helper
  // that stops reading but is still running after five seconds raises device_timeout here.
  if (std::optional<ConsoleError> failure = error_of(helper_.wait(kTimeToSayWhy))) {
    throw *failure;
  }
  // Reached when the helper exited with status 0: error_of sees no failure in that, yet part of
  // the input was not taken.
  throw ConsoleError(error::device_fault, "the print helper " + helper_path_ + " stopped reading");
}

std::string PrintHelperRun::finish(std::chrono::milliseconds time_limit) {
  // A helper that reads up to the end of its input could not finish while the pipe stayed open, so
  // closing comes before the wait.
  helper_.close_input();
  ChildProcess::Ending ending = helper_.wait(time_limit);
  if (std::optional<ConsoleError> failure = error_of(ending)) {
    throw *failure;
  }
  // All trailing newlines go, so "a\nb\n\n" becomes "a\nb".
  while (ending.output.ends_with('\n')) {
    ending.output.pop_back();
  }
  return std::move(ending.output);
}

void PrintHelperRun::abandon() {
  helper_.close_input();
  // The ending is discarded: the document has been given up, so a failing exit status or a timeout
  // raises nothing here.
  static_cast<void>(helper_.wait(kTimeToSayWhy));
}

std::string print_helper_path() { return companion_program_path("veltracor-print"); }

}  // namespace console
