#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace faults {

// The sanitizers' runtimes open pipes of their own to check memory and
// types, so with no descriptor left they report errors that are not there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// Takes every free file descriptor under a lowered limit, so that the
// next open fails with EMFILE; gives them back, and the limit, at the end.
class DescriptorExhaustion {
 public:
  static constexpr rlim_t kLimit = 128;

  DescriptorExhaustion() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = kLimit;
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    take_all();
  }
  ~DescriptorExhaustion() {
    give_back();
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  DescriptorExhaustion(const DescriptorExhaustion&) = delete;
  DescriptorExhaustion& operator=(const DescriptorExhaustion&) = delete;

  void take_all() {
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
      taken_.push_back(fd);
    }
  }
  void give_back() {
    for (const int fd : taken_) {
      ::close(fd);
    }
    taken_.clear();
  }
  bool exhausted() const { return !taken_.empty(); }

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};

}  // namespace faults
