#include "gradora_class/standard_streams.h"

#include <unistd.h>

#include <streambuf>
#include <string>

#include "console/host/file_descriptor.h"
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
    const std::string_view text(bytes, static_cast<std::size_t>(count));
    const bool written = escaped_ ? console::write_all(descriptor_, shown_on_terminal(text))
                                  : console::write_all(descriptor_, text);
    return written ? count : 0;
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
