#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

namespace faults {

// Runs `body` in a child process, so that a lowered limit or a measured
// peak of memory concerns it alone. The child's expectations print as
// usual; the answer is 0 when they all held, else its exit status (or 128
// and the signal that ended it).
template <class Body>
int in_child_process(Body&& body) {
  std::cout.flush();
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      body();
    } catch (...) {
      ADD_FAILURE() << "an exception left the child process";
    }
    std::cout.flush();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM", "VmSize").
inline long status_kb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

// Starts the peak of resident memory afresh at what is resident now.
inline void reset_resident_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Lowers the address-space limit to what the process uses now and `room`
// bytes more.
inline void limit_address_space_to_room(long room) {
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = static_cast<rlim_t>(status_kb("VmSize") * 1024 + room);
  ::setrlimit(RLIMIT_AS, &limit);
}

inline void lift_address_space_limit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_AS, &limit);
}

}  // namespace faults
