#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace faults {

// A printer on a FIFO that takes a page at a time: the pipe holds one page
// of 4 kB, so the program printing waits on it sheet by sheet. Once what
// came holds `marker` `after` times, `event` runs once, on the reader's
// thread, while the printing program is held in mid-run. finish() reads
// to the end of what was sent and gives it all.
class SlowFifoPrinter {
 public:
  SlowFifoPrinter(std::string fifo, std::string marker, int after, std::function<void()> event)
      : fifo_(std::move(fifo)) {
    ::mkfifo(fifo_.c_str(), 0600);
    // Read and write: no end of file between two sheets, each of which
    // opens and closes the FIFO.
    fd_ = ::open(fifo_.c_str(), O_RDWR | O_CLOEXEC);
    ::fcntl(fd_, F_SETPIPE_SZ, 4096);
    reader_ = std::thread([this, marker = std::move(marker), after, event = std::move(event)] {
      bool happened = false;
      char bytes[512];
      while (!received_.ends_with(kEnd)) {
        const ssize_t got = ::read(fd_, bytes, sizeof bytes);
        if (got <= 0) {
          break;
        }
        received_.append(bytes, static_cast<std::size_t>(got));
        if (!happened && count(marker) >= after) {
          happened = true;
          event();
        }
      }
    });
  }
  ~SlowFifoPrinter() {
    if (reader_.joinable()) {
      finish();
    }
    ::close(fd_);
  }
  SlowFifoPrinter(const SlowFifoPrinter&) = delete;
  SlowFifoPrinter& operator=(const SlowFifoPrinter&) = delete;

  std::string finish() {
    const int end = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    [[maybe_unused]] const ssize_t written = ::write(end, kEnd.data(), kEnd.size());
    ::close(end);
    reader_.join();
    return received_.substr(0, received_.size() - kEnd.size());
  }

  int count(std::string_view text) const {
    int found = 0;
    for (auto at = received_.find(text); at != std::string::npos;
         at = received_.find(text, at + text.size())) {
      ++found;
    }
    return found;
  }

 private:
  static constexpr std::string_view kEnd = "\x04END OF TEST\x04";
  std::string fifo_;
  int fd_ = -1;
  std::string received_;
  std::thread reader_;
};

}  // namespace faults
