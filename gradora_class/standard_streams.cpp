#include "gradora_class/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <streambuf>
#include <string>

#include "gradora_class/terminal_text.h"

namespace gradora {
namespace {

// Writes straight to a file descriptor, unbuffered: every text the command
// line sends is written in one piece, and a failed write fails the stream.
// A stream that may reach a terminal shows its control bytes escaped.
class DescriptorBuffer : public std::streambuf {
 public:
  DescriptorBuffer(int descriptor, bool escaped) : descriptor_(descriptor), escaped_(escaped) {}

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (!escaped_) {
      return write_all(bytes, count);
    }
    const std::string shown = shown_on_terminal(std::string_view(bytes, count));
    return write_all(shown.data(), static_cast<std::streamsize>(shown.size())) ==
                   static_cast<std::streamsize>(shown.size())
               ? count
               : 0;
  }
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
      return traits_type::not_eof(byte);
    }
    const char one = traits_type::to_char_type(byte);
    return xsputn(&one, 1) == 1 ? byte : traits_type::eof();
  }

 private:
  std::streamsize write_all(const char* bytes, std::streamsize count) {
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

  int descriptor_;
  bool escaped_;
};

struct DescriptorStream {
  DescriptorStream(int descriptor, bool escaped) : buffer(descriptor, escaped), stream(&buffer) {}
  DescriptorBuffer buffer;
  std::ostream stream;
};

}  // namespace

bool standard_output_is_a_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

std::ostream& standard_output() {
  static DescriptorStream output(STDOUT_FILENO, standard_output_is_a_terminal());
  return output.stream;
}

std::ostream& standard_error() {
  // Escaped wherever it goes: a log of it is read on a terminal too.
  static DescriptorStream error(STDERR_FILENO, true);
  return error.stream;
}

}  // namespace gradora
