#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/host/whole_file_writer.h"

namespace gradora {

// Where the command line writes a file it was given, such as --csv FILE.

// Why FILE must not be written: it is, or would become, the mode file or a
// score file in one of `drive_folders` (by any spelling of its name, any
// path or a symbolic link to it), or it is one of the files the run reads
// (`inputs`, such as the class list). Nothing when it may be written.
std::optional<std::string> refusal_of_output(const std::string& file,
                                             const std::vector<std::string>& drive_folders,
                                             const std::vector<std::string>& inputs = {});

// Writes `bytes` whole to FILE, or to standard output for "-", through the
// one whole-file writer. Returns what went wrong, with the system's
// reason, or nothing. A terminal is shown control bytes escaped.
std::optional<std::string> write_output(const std::string& file, std::string_view bytes);

// FILE written by `write`, which hands the text to the stream a piece at a
// time, through StreamedOutput; what went wrong, or nothing.
std::optional<std::string> write_output_as_made(const std::string& file,
                                                const std::function<void(std::ostream&)>& write);

// FILE given the bytes of the file at `source` (a temporary of the run's
// own), a piece at a time; what went wrong, or nothing.
std::optional<std::string> copy_to_output(const std::string& file, const std::string& source);

// The folder for the run's temporary files: TMPDIR, else /tmp.
std::string temporary_files_folder();

// A folder of the run's own in temporary_files_folder() for the temporary
// files a library writes, removed with all it holds when dropped; its path
// is empty when none could be made.
class PrivateTemporaryFolder {
 public:
  explicit PrivateTemporaryFolder(const std::string& purpose);
  ~PrivateTemporaryFolder();
  PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
  PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// FILE written as the run makes it, so that the run holds no more of it
// than a line: through the one whole-file writer, whose temporary takes
// the bytes and is put under the name by commit(); one never committed
// leaves FILE as it was. "-" is standard output (escaped on a terminal).
// Opening raises the writer's ConsoleError.
class StreamedOutput {
 public:
  explicit StreamedOutput(const std::string& file);
  StreamedOutput(const StreamedOutput&) = delete;
  StreamedOutput& operator=(const StreamedOutput&) = delete;

  std::ostream& stream() { return stream_; }
  // Puts FILE in place; what went wrong on the way, or nothing.
  std::optional<std::string> commit();

 private:
  // Hands the bytes to the writer in pieces of whole lines; the first
  // failure is kept and the bytes after it dropped.
  class Buffer : public std::streambuf {
   public:
    Buffer(console::WholeFileWriter& writer, bool escaped) : writer_(writer), escaped_(escaped) {}
    std::optional<std::string> flush_all();

   protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type byte) override;

   private:
    void hand_over(std::size_t count);

    console::WholeFileWriter& writer_;
    bool escaped_;
    std::string pending_;
    std::optional<std::string> failure_;
  };

  console::WholeFileWriter writer_;
  Buffer buffer_;
  std::ostream stream_;
};

}  // namespace gradora
