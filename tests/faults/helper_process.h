#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace faults {

// A program that a test needs beside it, a file system's FUSE daemon or a
// server, kept in the foreground as a child: it dies with the test, and the
// test can wait for it to have finished its work (a daemon writes its
// volume back after the unmount). Its output goes to `log`.
class HelperProcess {
 public:
  HelperProcess(const std::vector<std::string>& command, const std::string& log);
  ~HelperProcess();
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  // Waits up to `patience` for the program's own end, then kills it; its
  // exit status, or 128 and the signal.
  int wait_for_end(std::chrono::milliseconds patience);
  bool running();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// Runs `command` to its end, its output appended to `log`: its exit status.
int run_command(const std::vector<std::string>& command, const std::string& log);

}  // namespace faults
