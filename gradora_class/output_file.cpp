/*
 * Decides whether a file may be written, and writes it whole or piece by piece, handing back a
 * ConsoleError it catches as text. Streamed text goes from the ostream into the Buffer's pending
 * text and from there to the writer, which the Buffer shares by reference with its StreamedOutput.
 * A failure on that way is kept in the Buffer until commit() returns it. A caller writes all its
 * text first and calls commit() last, since text still pending at destruction is not handed over.
 */
#include "gradora_class/output_file.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/console_error.h"
#include "console/files/pc_name.h"
#include "console/host/whole_file_writer.h"
#include "console/screen/codepage437.h"
#include "gradora_class/standard_streams.h"
#include "gradora_class/terminal_text.h"

namespace gradora {
namespace {

// Device and inode are compared, not spelling, so links and different paths to one file match. A
// name that does not exist matches nothing, as its stat fails.
bool same_file(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// "MODE.PRG" or "a score file" when the name spells one as an 8.3 name.
std::optional<std::string> data_file_kind(const std::string& name) {
  const auto short_name = console::parse_short_name(console::cp437::from_utf8(name));
  if (!short_name) {
    return std::nullopt;
  }
  if (short_name->text() == "MODE.PRG") {
    return "the mode file";
  }
  if (short_name->extension == "ECG") {
    return "a score file";
  }
  return std::nullopt;
}

// Both the size of one read in copy_to_output and the amount of pending text at which the Buffer
// hands over.
constexpr std::size_t kPieceBytes = 64 * 1024;

// Standard output on a terminal is shown no control byte of a score file.
bool escaped(const std::string& file) { return file == "-" && standard_output_is_a_terminal(); }

}  // namespace

std::optional<std::string> refusal_of_output(const std::string& file,
                                             const std::vector<std::string>& drive_folders,
                                             const std::vector<std::string>& inputs) {
  if (file == "-") {
    return std::nullopt;
  }
  for (const std::string& input : inputs) {
    if (!input.empty() && input != "-" && same_file(file, input)) {
      return "will not write over a file this run reads: " + file;
    }
  }
  // The name and the folder are judged on the path that path_written_for gives, not on the name as
  // typed. The kind alone refuses nothing: the folder must also be one of the drive folders.
  const std::filesystem::path written = console::path_written_for(file);
  const std::optional<std::string> kind = data_file_kind(written.filename().string());
  if (!kind) {
    return std::nullopt;
  }
  for (const std::string& folder : drive_folders) {
    if (!folder.empty() &&
        same_file(written.has_parent_path() ? written.parent_path() : ".", folder)) {
      return "will not write over " + *kind + ": " + file;
    }
  }
  return std::nullopt;
}

std::optional<std::string> write_output(const std::string& file, std::string_view bytes) {
  try {
    if (escaped(file)) {
      console::write_whole_file(file, shown_on_terminal(bytes));
    } else {
      console::write_whole_file(file, bytes);
    }
  } catch (const console::ConsoleError& e) {
    return e.detail();
  }
  return std::nullopt;
}

std::optional<std::string> write_output_as_made(const std::string& file,
                                                const std::function<void(std::ostream&)>& write) {
  try {
    StreamedOutput out(file);
    write(out.stream());
    return out.commit();
  } catch (const console::ConsoleError& e) {
    return e.detail();
  }
}

std::optional<std::string> copy_to_output(const std::string& file, const std::string& source) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    return "cannot read the temporary file " + source;
  }
  return write_output_as_made(file, [&](std::ostream& out) {
    char piece[kPieceBytes];
    // The last, short read fails but still leaves its bytes in gcount: 150000 bytes come as 65536,
    // 65536 and 18928. The read after it gets nothing, and the loop ends.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
      out.write(piece, in.gcount());
    }
  });
}

std::string temporary_files_folder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

PrivateTemporaryFolder::PrivateTemporaryFolder(const std::string& purpose)
    : path_(temporary_files_folder() + "/gradora-" + purpose + "-XXXXXX") {
  // mkdtemp puts the real name over the X's in path_ itself. An empty path_ marks failure and
  // keeps the destructor from removing anything.
  if (::mkdtemp(path_.data()) == nullptr) {
    path_.clear();
  }
}

PrivateTemporaryFolder::~PrivateTemporaryFolder() {
  if (!path_.empty()) {
    // With an error code, a removal that fails is passed over rather than thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
}

// The members are made in the order they are declared: the buffer refers to the writer and the
// stream points to the buffer, so that order must stay.
StreamedOutput::StreamedOutput(const std::string& file)
    : writer_(file == "-" ? console::WholeFileWriter::standard_output()
                          : console::WholeFileWriter(file)),
      buffer_(writer_, escaped(file)),
      stream_(&buffer_) {}

std::optional<std::string> StreamedOutput::commit() {
  // The rest of the text goes out before the writer commits; after a failure the writer's commit
  // is not reached, so an incomplete file is not put in place.
  if (auto failure = buffer_.flush_all()) {
    return failure;
  }
  try {
    writer_.commit();
  } catch (const console::ConsoleError& e) {
    return e.detail();
  }
  return std::nullopt;
}

std::optional<std::string> StreamedOutput::Buffer::flush_all() {
  hand_over(pending_.size());
  return failure_;
}

std::streamsize StreamedOutput::Buffer::xsputn(const char* bytes, std::streamsize count) {
  pending_.append(bytes, static_cast<std::size_t>(count));
  // With 70000 bytes pending and the last line end at index 69950, 69951 bytes go out and 49 wait
  // for the next call.
  if (pending_.size() >= kPieceBytes) {
    // Whole lines, so that the escaping never cuts a character or a line end.
    const std::size_t line_end = pending_.rfind('\n');
    hand_over(line_end == std::string::npos ? pending_.size() : line_end + 1);
  }
  // A count short of what was asked makes the ostream set its bad bit.
  return failure_ ? 0 : count;
}

// No put area is set, so single characters arrive here and take the same way as longer text. An
// eof carries no character and counts as success.
StreamedOutput::Buffer::int_type StreamedOutput::Buffer::overflow(int_type byte) {
  if (traits_type::eq_int_type(byte, traits_type::eof())) {
    return traits_type::not_eof(byte);
  }
  const char one = traits_type::to_char_type(byte);
  return xsputn(&one, 1) == 1 ? byte : traits_type::eof();
}

void StreamedOutput::Buffer::hand_over(std::size_t count) {
  const std::string_view piece(pending_.data(), count);
  if (!failure_ && !piece.empty()) {
    try {
      if (escaped_) {
        writer_.write(shown_on_terminal(piece));
      } else {
        writer_.write(piece);
      }
    } catch (const console::ConsoleError& e) {
      failure_ = e.detail();
    }
  }
  // Erased after a failure too, so pending text does not pile up; it must come last, as the piece
  // is a view into it.
  pending_.erase(0, count);
}

}  // namespace gradora
