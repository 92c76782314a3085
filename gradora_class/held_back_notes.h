#pragma once

#include <memory>
#include <ostream>
#include <string_view>

#include "gradora_class/set_aside_bytes.h"
#include "gradora_class/taking_buffer.h"

namespace gradora {

// Notes told only at the end of a run, once every file has been read, in
// the order they were written; set aside where `bytes` keeps them.
class HeldBackNotes : private TakingBuffer {
 public:
  explicit HeldBackNotes(std::unique_ptr<SetAsideBytes> bytes)
      : bytes_(std::move(bytes)), stream_(this) {}
  HeldBackNotes(const HeldBackNotes&) = delete;
  HeldBackNotes& operator=(const HeldBackNotes&) = delete;

  std::ostream& stream() { return stream_; }
  // Everything written, in order, to `out`.
  void tell(std::ostream& out) const;

 private:
  bool take(std::string_view text) override {
    bytes_->append(text);
    return true;
  }

  std::unique_ptr<SetAsideBytes> bytes_;
  std::ostream stream_;
};

}  // namespace gradora
