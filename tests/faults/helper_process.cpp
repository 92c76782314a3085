/*
 * Forks and executes a program, then keeps its raw wait status for whoever asks. That status is -1
 * until the child has been reaped, and running(), wait_for_end() and the destructor all go by it.
 * A reaped child is therefore not signalled again, when its pid could already belong to another
 * process.
 */
#include "tests/faults/helper_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <sys/syscall.h>

#include <stdexcept>

namespace faults {
namespace {

int status_code(int status) {
  // A child killed by SIGKILL, signal 9, gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t start(const std::vector<std::string>& command, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    throw std::runtime_error("cannot start " + command.front());
  }
  if (pid == 0) {
    // Never outlives the test, whatever ends it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl; a changed parent pid shows that
    // it died before.
    if (::getppid() != parent) {
      ::_exit(127);
    }
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (out >= 0 && nothing >= 0) {
      ::dup2(nothing, 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

}  // namespace

HelperProcess::HelperProcess(const std::vector<std::string>& command, const std::string& log)
    : pid_(start(command, log)) {}

HelperProcess::~HelperProcess() {
  if (running()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
  }
}

bool HelperProcess::running() {
  if (status_ != -1) {
    return false;
  }
  return ::waitpid(pid_, &status_, WNOHANG) == 0 ? (status_ = -1, true) : false;
}

// A pidfd becomes readable when the process ends, so the wait sleeps.
int HelperProcess::wait_for_end(std::chrono::milliseconds patience) {
  if (status_ != -1) {
    return status_code(status_);
  }
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd >= 0) {
    pollfd ended{pidfd, POLLIN, 0};
    ::poll(&ended, 1, static_cast<int>(patience.count()));
    ::close(pidfd);
  }
  // This call also reaps a child that ended in time, which fills status_ for the return below.
  if (running()) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
  }
  return status_code(status_);
}

int run_command(const std::vector<std::string>& command, const std::string& log) {
  HelperProcess process(command, log);
  // A command still running after a minute is killed and gives 137.
  return process.wait_for_end(std::chrono::minutes(1));
}

}  // namespace faults
