#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test {

// Opens a FIFO for reading after a few seconds unless the test is over
// first, so a printer that waits for a reader shows as slow instead of
// hanging the test. Then it either drains what arrives for a second or
// holds the FIFO open, unread, until the test is over.
class LateFifoReader {
 public:
  enum class Then { drain, hold };

  LateFifoReader(std::string path, Then then)
      : thread_([this, path = std::move(path), then] {
          std::unique_lock lock(mutex_);
          if (over_.wait_for(lock, std::chrono::seconds(3), [this] { return test_over_; })) {
            return;
          }
          const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          if (then == Then::hold) {
            over_.wait(lock, [this] { return test_over_; });
          } else {
            char bytes[4096];
            for (int i = 0; i < 100 && ::read(fd, bytes, sizeof bytes) != 0; ++i) {
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
          }
          ::close(fd);
        }) {}
  ~LateFifoReader() {
    {
      const std::lock_guard lock(mutex_);
      test_over_ = true;
    }
    over_.notify_one();
    thread_.join();
  }
  LateFifoReader(const LateFifoReader&) = delete;
  LateFifoReader& operator=(const LateFifoReader&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable over_;
  bool test_over_ = false;
  std::thread thread_;
};

}  // namespace test
