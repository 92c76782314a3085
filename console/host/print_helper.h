#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/host/child_process.h"

namespace console {

// The print helper program that belongs to the running program: beside it
// in a build, in ../lib/veltracor when installed; empty when there is none.
std::string print_helper_path();

// One run of the print helper, `HELPER REQUEST...`, started without a shell:
// its input is sent in parts as they come, and its ending is the printer's
// error. Every printer that goes through the helper starts it here, so its
// endings mean the same whoever asked: its exit status as
// print_helper_status.h says, a helper out of time 24, one that cannot
// start or that crashed 25 with what it said. Dropping a run before its
// finish kills the helper.
class PrintHelperRun {
 public:
  // Raises 25 when the helper cannot be started.
  PrintHelperRun(const std::string& helper_path, const std::vector<std::string>& request);

  // Hands over a part of the input; a helper that takes none of it for
  // `stall_limit` is stuck (24). A helper that has stopped reading has
  // failed: its error is raised, once it has ended.
  void send(std::string_view bytes, std::chrono::milliseconds stall_limit);
  // Ends the input and waits at most `time_limit` for the helper's end:
  // what it answered on its standard output, or its error.
  std::string finish(std::chrono::milliseconds time_limit);
  // Ends the input without the end its request expects, and lets the
  // helper end on its own, within a few seconds, so that it takes away
  // what it had begun (a document's temporary file) rather than being
  // killed over it.
  void abandon();

 private:
  std::string helper_path_;
  ChildProcess helper_;
};

}  // namespace console
