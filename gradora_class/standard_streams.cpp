#include "gradora_class/standard_streams.h"

#include <unistd.h>

#include <string>

#include "console/host/file_descriptor.h"
#include "gradora_class/taking_buffer.h"
#include "gradora_class/terminal_text.h"

namespace gradora {
namespace {

// Writes straight to a file descriptor: every text the command line sends
// is written in one piece, and a failed write fails the stream. A stream
// that may reach a terminal shows its control bytes escaped.
class DescriptorBuffer : public TakingBuffer {
 public:
  DescriptorBuffer(int descriptor, bool escaped) : descriptor_(descriptor), escaped_(escaped) {}

 private:
  bool take(std::string_view text) override {
    return escaped_ ? console::write_all(descriptor_, shown_on_terminal(text))
                    : console::write_all(descriptor_, text);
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
