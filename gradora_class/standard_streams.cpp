#include "gradora_class/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// The notes go to the file as they come; a write that fails (a full disk)
// is cut off again, and it and every later note stay in memory.
class NotesInTemporaryFile : public HeldBackNotes, private std::streambuf {
 public:
  explicit NotesInTemporaryFile(console::FileDescriptor file)
      : file_(std::move(file)), stream_(this) {}

  std::ostream& stream() override { return stream_; }

  void tell(std::ostream& out) override {
    char piece[64 * 1024];
    for (off_t at = 0; at < in_file_;) {
      const ssize_t got = ::pread(file_.get(), piece, sizeof piece, at);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        break;
      }
      out.write(piece, got);
      at += got;
    }
    out << in_memory_;
  }

 private:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    const std::string_view text(bytes, static_cast<std::size_t>(count));
    if (in_memory_.empty() && console::write_all(file_.get(), text)) {
      in_file_ += static_cast<off_t>(text.size());
    } else {
      if (in_memory_.empty() && ::ftruncate(file_.get(), in_file_) != 0) {
        // What the file holds past in_file_ is never read.
      }
      in_memory_.append(text);
    }
    return count;
  }
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
      return traits_type::not_eof(byte);
    }
    const char one = traits_type::to_char_type(byte);
    return xsputn(&one, 1) == 1 ? byte : traits_type::eof();
  }

  console::FileDescriptor file_;
  std::ostream stream_;
  off_t in_file_ = 0;
  std::string in_memory_;
};

}  // namespace

std::unique_ptr<HeldBackNotes> notes_in_a_temporary_file() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  console::FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (!file.is_open()) {
    return notes_in_memory();
  }
  return std::make_unique<NotesInTemporaryFile>(std::move(file));
}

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
