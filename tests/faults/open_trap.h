#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace faults {

// Stops the first open of a file whose name begins with `name_prefix` on
// the mount that holds `folder`, runs `action` while that open waits, and
// lets it go on: a stick pulled at an exact moment of a save. Needs root
// and a kernel with fanotify permission events.
class OpenTrap {
 public:
  OpenTrap(const std::string& folder, std::string name_prefix, std::function<void()> action);
  ~OpenTrap();
  OpenTrap(const OpenTrap&) = delete;
  OpenTrap& operator=(const OpenTrap&) = delete;

  bool armed() const { return fanotify_fd_ >= 0; }
  bool sprung() const { return sprung_; }

 private:
  void watch();
  void answer(int event_fd, bool& done);

  std::string name_prefix_;
  std::function<void()> action_;
  int fanotify_fd_ = -1;
  int stop_fds_[2] = {-1, -1};
  std::atomic<bool> sprung_ = false;
  std::thread watcher_;
};

}  // namespace faults
