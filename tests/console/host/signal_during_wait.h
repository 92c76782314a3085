#pragma once

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <thread>

namespace test {

// Sends `signal_number` to the thread that makes this, after `delay`, while
// that thread waits in a port. The signal is caught as the terminal's
// signal relay catches it (a handler, SA_RESTART), so that a wait which
// ignores it simply goes on.
class SignalDuringWait {
 public:
  SignalDuringWait(int signal_number, std::chrono::milliseconds delay)
      : signal_number_(signal_number), waiter_(pthread_self()) {
    struct sigaction caught = {};
    caught.sa_handler = [](int) {};
    caught.sa_flags = SA_RESTART;
    sigemptyset(&caught.sa_mask);
    sigaction(signal_number_, &caught, &previous_);
    sender_ = std::thread([this, delay] {
      std::this_thread::sleep_for(delay);
      pthread_kill(waiter_, signal_number_);
    });
  }
  ~SignalDuringWait() {
    sender_.join();
    sigaction(signal_number_, &previous_, nullptr);
  }
  SignalDuringWait(const SignalDuringWait&) = delete;
  SignalDuringWait& operator=(const SignalDuringWait&) = delete;

 private:
  int signal_number_;
  pthread_t waiter_;
  struct sigaction previous_ = {};
  std::thread sender_;
};

}  // namespace test
