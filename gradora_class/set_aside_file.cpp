#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "console/host/file_descriptor.h"
#include "gradora_class/output_file.h"
#include "gradora_class/set_aside_bytes.h"

namespace gradora {

namespace {

// The bytes go to the file as they come; a write that fails (a full disk)
// is cut off again, and it and every later append stay in memory.
class SetAsideInFile : public SetAsideBytes {
 public:
  explicit SetAsideInFile(console::FileDescriptor file) : file_(std::move(file)) {}

  std::uint64_t append(std::string_view bytes) override {
    const std::uint64_t at = size();
    if (in_memory_.empty() && console::write_all(file_.get(), bytes)) {
      in_file_ += bytes.size();
      return at;
    }
    if (in_memory_.empty() && ::ftruncate(file_.get(), static_cast<off_t>(in_file_)) != 0) {
      // What the file holds past in_file_ is never read.
    }
    in_memory_.append(bytes);
    return at;
  }

  std::uint64_t size() const override { return in_file_ + in_memory_.size(); }

  std::string read(std::uint64_t at, std::size_t length) const override {
    std::string bytes(length, '\0');
    std::size_t done = 0;
    while (done < length && at + done < in_file_) {
      const std::size_t wanted =
          static_cast<std::size_t>(std::min<std::uint64_t>(length - done, in_file_ - (at + done)));
      const ssize_t got =
          ::pread(file_.get(), bytes.data() + done, wanted, static_cast<off_t>(at + done));
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        break;  // the file lost what it took: nothing better to give back
      }
      done += static_cast<std::size_t>(got);
    }
    if (at + length > in_file_) {
      const std::uint64_t from = std::max(at, in_file_) - in_file_;
      const std::size_t into = static_cast<std::size_t>(std::max(at, in_file_) - at);
      in_memory_.copy(bytes.data() + into, length - into, static_cast<std::size_t>(from));
    }
    return bytes;
  }

 private:
  console::FileDescriptor file_;
  std::uint64_t in_file_ = 0;
  std::string in_memory_;
};

}  // namespace

std::unique_ptr<SetAsideBytes> set_aside_in_a_temporary_file() {
  console::FileDescriptor file(
      ::open(temporary_files_folder().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (!file.is_open()) {
    return set_aside_in_memory();
  }
  return std::make_unique<SetAsideInFile>(std::move(file));
}

}  // namespace gradora
