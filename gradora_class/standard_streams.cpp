#include "gradora_class/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <streambuf>

namespace gradora {
namespace {

// Writes straight to a file descriptor, unbuffered: every text the command
// line sends is written in one piece, and a failed write fails the stream.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    std::streamsize written = 0;
    while (written < count) {
      const ssize_t done = ::write(descriptor_, bytes + written, count - written);
      if (done < 0 && errno == EINTR) {
        continue;
      }
      if (done <= 0) {
        break;
      }
      written += done;
    }
    return written;
  }
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
      return traits_type::not_eof(byte);
    }
    const char one = traits_type::to_char_type(byte);
    return xsputn(&one, 1) == 1 ? byte : traits_type::eof();
  }

 private:
  int descriptor_;
};

struct DescriptorStream {
  explicit DescriptorStream(int descriptor) : buffer(descriptor), stream(&buffer) {}
  DescriptorBuffer buffer;
  std::ostream stream;
};

}  // namespace

std::ostream& standard_output() {
  static DescriptorStream output(STDOUT_FILENO);
  return output.stream;
}

std::ostream& standard_error() {
  static DescriptorStream error(STDERR_FILENO);
  return error.stream;
}

}  // namespace gradora
