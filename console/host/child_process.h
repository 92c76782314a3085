#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host/file_descriptor.h"

namespace console {

// A helper program started without a shell, its standard input, output and
// error on sockets of ours (a socket rather than a pipe, so that writing to
// a child that has gone raises no SIGPIPE). Dropping a child that still
// runs kills and reaps it.
class ChildProcess {
 public:
  // How a wait for the child's end came out.
  struct Ending {
    enum class How { exited, killed_by_signal, interrupted, out_of_time };
    How how;
    int exit_status = 0;       // when it exited
    std::string error_output;  // what it said, trailing line ends cut
    std::string output;        // what it answered on its standard output
  };

  // How sending a part of the input went.
  enum class Sent { all, not_taken, stalled, interrupted };

  // Starts `arguments[0]` (a path) with these arguments and our
  // environment; nothing when it cannot be started.
  static std::optional<ChildProcess> spawn(const std::vector<std::string>& arguments);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ~ChildProcess();

  // Writes all of `bytes` to the child's standard input and closes it; a
  // child that stops reading early is left to say why when it ends.
  void send_input(std::string_view bytes);
  // Writes `bytes` and keeps the input open for more. While the child takes
  // nothing it waits, but never longer than `stall_limit` without
  // progress; a signal that ends the program cuts the wait short. A child
  // that stopped reading (not_taken) is left to say why when it ends.
  Sent send_part(std::string_view bytes, std::chrono::milliseconds stall_limit);
  // The end of the input, for a child that reads until it.
  void close_input();

  // Reads the child's error output until it ends, for at most
  // `time_limit`. A signal that ends the program (Ctrl-C, a hang-up) cuts
  // the wait short; other signals do not. A child that has not ended by
  // then is killed.
  Ending wait(std::chrono::milliseconds time_limit);

 private:
  ChildProcess(pid_t pid, FileDescriptor input, FileDescriptor output, FileDescriptor error_output)
      : pid_(pid),
        input_(std::move(input)),
        output_(std::move(output)),
        error_output_(std::move(error_output)) {}
  void kill_and_reap();
  void take_what_is_said(Ending& ending);

  pid_t pid_;
  FileDescriptor input_;
  FileDescriptor output_;
  FileDescriptor error_output_;
};

}  // namespace console
