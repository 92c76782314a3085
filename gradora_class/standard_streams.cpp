#include "gradora_class/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <streambuf>
#include <string>

#include "console/host/file_descriptor.h"
#include "gradora_class/output_file.h"
#include "gradora_class/terminal_text.h"

namespace gradora {
namespace {

// Hands each text written to `take` as it comes, unbuffered; a text not
// taken fails the stream.
class TakingBuffer : public std::streambuf {
 protected:
  virtual bool take(std::string_view text) = 0;

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    return take(std::string_view(bytes, static_cast<std::size_t>(count))) ? count : 0;
  }
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) {
      return traits_type::not_eof(byte);
    }
    const char one = traits_type::to_char_type(byte);
    return take(std::string_view(&one, 1)) ? byte : traits_type::eof();
  }
};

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

// The notes go to the file as they come; a write that fails (a full disk)
// is cut off again, and it and every later note stay in memory.
class NotesInTemporaryFile : public HeldBackNotes, private TakingBuffer {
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
  bool take(std::string_view text) override {
    if (in_memory_.empty() && console::write_all(file_.get(), text)) {
      in_file_ += static_cast<off_t>(text.size());
    } else {
      if (in_memory_.empty() && ::ftruncate(file_.get(), in_file_) != 0) {
        // What the file holds past in_file_ is never read.
      }
      in_memory_.append(text);
    }
    return true;
  }

  console::FileDescriptor file_;
  std::ostream stream_;
  off_t in_file_ = 0;
  std::string in_memory_;
};

}  // namespace

std::unique_ptr<HeldBackNotes> notes_in_a_temporary_file() {
  console::FileDescriptor file(
      ::open(temporary_files_folder().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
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
