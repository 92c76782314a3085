#pragma once

#include <string>
#include <string_view>

#include "console/host/file_descriptor.h"

namespace console {

// How a file is put in place of what its name holds.
struct WholeFileOptions {
  // replace: the file there is replaced once the new one is whole.
  // number: it is left alone, and the new file takes the first free name
  // of "NAME.EXT", "NAME-2.EXT", "NAME-3.EXT" ...
  enum class WhenTaken { replace, number };
  // as_named: the file the user meant: a symbolic link is written through
  // to its target, and a FIFO or a device is written directly.
  // entry_in_folder: the folder's own entry is replaced, whatever it is,
  // so that a drive's data never goes through a link out of its folder.
  enum class Target { as_named, entry_in_folder };

  WhenTaken when_taken = WhenTaken::replace;
  Target target = Target::as_named;
  // Off for a run that writes many files into one folder and flushes it
  // once at the end (flush_folder below).
  bool flush_folder = true;
  // Off, with flush_folder, for a run whose files are all brought to
  // stable storage at once at the end (flush_file_system below).
  bool flush_file = true;
};

// The one way a file is written whole: into a temporary file beside it,
// brought to stable storage and renamed over the name, so that the name
// holds either its old bytes or all of the new ones. A new file gets the
// mode the umask (or the folder's default ACL) gives; a replaced one keeps
// its mode and group. Volumes that keep no mode or owner (FAT, exFAT,
// NTFS, shares) write all the same. A file that may not be written (no
// write bit, or not this user's to write) is refused as the PC refused a
// read-only file. Standard output, FIFOs and devices are written
// directly, never renamed over.
//
// Every failure is a ConsoleError with the number for its errno and
// "cannot write PATH: reason", PATH as the caller shows it. A writer that
// is not committed leaves nothing behind.
class WholeFileWriter {
 public:
  // `path` as the user named it.
  explicit WholeFileWriter(const std::string& path, WholeFileOptions options = {});
  // `name` in the folder open as `folder_fd`, which must stay open until
  // the writer is done; `shown_path` names it in messages.
  WholeFileWriter(int folder_fd, const std::string& name, std::string shown_path,
                  WholeFileOptions options = {});
  static WholeFileWriter standard_output();
  ~WholeFileWriter();
  WholeFileWriter(WholeFileWriter&& other) noexcept;
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(WholeFileWriter&&) = delete;

  void write(std::string_view bytes);
  // For a library that writes by itself (cairo's PDF stream); it must not
  // close it.
  int descriptor() const { return file_.get(); }
  // Puts the file under its name; returns that name, within its folder
  // ("-" for standard output).
  std::string commit();
  // Raises the writer's failure for an errno that a library writing to
  // descriptor() reported.
  [[noreturn]] void fail(int errno_value) const;

 private:
  enum class Kind { temporary, direct, standard_output };
  WholeFileWriter(Kind kind, FileDescriptor file, std::string shown);

  void open_temporary(const WholeFileOptions& options);
  std::string commit_temporary();
  std::string name_it();
  bool name_if_free(const std::string& name);
  void remove_temporary();

  Kind kind_;
  FileDescriptor file_;
  std::string shown_;
  FileDescriptor own_folder_{-1};
  int folder_fd_ = -1;
  std::string name_;
  std::string temporary_;
  WholeFileOptions options_;
  bool committed_ = false;
};

// The path the writer writes for `path` when it replaces what is there:
// its symbolic links followed as far as they lead (a link to a file that
// is not there yet leads to where it would be made).
std::string path_written_for(const std::string& path);

// Writes `bytes` whole to `path` (standard output for "-").
void write_whole_file(const std::string& path, std::string_view bytes,
                      WholeFileOptions options = {});

// Makes the renames into the folder survive a power cut. Some file
// systems cannot flush a folder (EINVAL); the renames stand all the same.
// False with errno set when the flush failed.
bool flush_folder(int folder_fd);

// Brings every file written on the folder's file system to stable
// storage at once: for many new files, far less than one flush a file.
// False with errno set when it failed.
bool flush_file_system(int folder_fd);

// A writer killed in the middle leaves its temporary file behind. One that
// has not changed for an hour belongs to no writer still at work; this
// removes those in the folder. Failing to is of no consequence.
void remove_stale_temporaries(int folder_fd);

}  // namespace console
