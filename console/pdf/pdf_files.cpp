#include "console/pdf/pdf_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/pdf/pdf_file_name.h"
#include "console/printer/printer.h"

namespace console::pdf {
namespace {

constexpr const char* kTitlePrefix = "VELTRACOR score sheet ";
// For a title that leaves no letter or digit at all.
constexpr const char* kNamelessStem = "sheet";

[[noreturn]] void fail(const std::string& where, const std::string& what, int errno_value) {
  const bool full = errno_value == ENOSPC || errno_value == EDQUOT;
  throw ConsoleError(full ? error::disk_full : error::device_fault,
                     "PDF " + where + ": " + what + ": " + std::strerror(errno_value));
}

// The file's failures read as the printer's: a full disk 61, anything
// else 25.
template <typename Write>
auto as_printer_failure(Write&& write) {
  try {
    return write();
  } catch (const ConsoleError& e) {
    throw ConsoleError(e.number() == error::disk_full ? error::disk_full : error::device_fault,
                       "PDF " + e.detail());
  }
}

// "screen-20240315-142501"
std::string screen_stem() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stem[32];
  std::strftime(stem, sizeof stem, "screen-%Y%m%d-%H%M%S", &local);
  return stem;
}

// The sheet's text, then the drawings of its figures on a page of their own.
void add_typeset(Document& document, const TitledSheet& sheet) {
  document.add_sheet(sheet.utf8_sheet);
  if (sheet.chart) {
    document.add_chart(sheet.utf8_title, *sheet.chart);
  }
}

// Ends `document` in `file` and puts the file under its name, which it
// returns.
std::string commit(Document& document, WholeFileWriter& file) {
  if (const int cause = document.finish(); cause != 0) {
    file.fail(cause);
  }
  return file.commit();
}

}  // namespace

void check_folder(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) {
    fail("folder " + folder, "cannot find it", errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    fail("folder " + folder, "not a folder", ENOTDIR);
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    fail("folder " + folder, "cannot write", errno);
  }
  // A volume that reports no blocks at all (a FUSE driver without the
  // call) says nothing of its room; the writing finds out.
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_blocks != 0 && space.f_bavail == 0) {
    fail("folder " + folder, "no room", ENOSPC);
  }
}

SheetFolder::SheetFolder(std::string folder, Flush flush)
    : folder_((check_folder(folder), std::move(folder))),
      flush_(flush),
      typesetting_(paper_from_settings()),
      folder_fd_(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!folder_fd_.is_open()) {
    fail("folder " + folder_, "cannot open it", errno);
  }
}

std::string SheetFolder::add_sheet(const TitledSheet& sheet) {
  const bool a_screen = sheet.utf8_title.empty() || sheet.utf8_title.starts_with(screen_job_title);
  const std::string named = a_screen ? screen_stem() : pdf_file_stem(sheet.utf8_title);
  const std::string stem = named.empty() ? kNamelessStem : named;
  const std::string document_title = a_screen ? (sheet.utf8_title.empty() ? stem : sheet.utf8_title)
                                              : kTitlePrefix + sheet.utf8_title;
  const bool each = flush_ == Flush::each_file;
  return as_printer_failure([&] {
    WholeFileWriter file(folder_fd_.get(), stem + ".pdf", folder_ + "/" + stem + ".pdf",
                         {.when_taken = WholeFileOptions::WhenTaken::number,
                          .flush_folder = each,
                          .flush_file = each});
    Document document(typesetting_, file.descriptor(), document_title);
    add_typeset(document, sheet);
    return commit(document, file);
  });
}

// The files and then the folder's new entries, once for the whole run.
void SheetFolder::finish() {
  if (flush_ == Flush::once_at_the_end &&
      (!flush_file_system(folder_fd_.get()) || !flush_folder(folder_fd_.get()))) {
    fail("folder " + folder_, "cannot write", errno);
  }
}

DocumentFile::DocumentFile(const std::string& path, const std::string& utf8_title)
    : typesetting_(paper_from_settings()),
      file_(as_printer_failure([&] { return WholeFileWriter(path); })) {
  document_.emplace(typesetting_, file_.descriptor(), utf8_title);
}

DocumentFile::~DocumentFile() {
  // The document goes before its file does.
  document_.reset();
}

void DocumentFile::add_sheet(const TitledSheet& sheet) { add_typeset(*document_, sheet); }

void DocumentFile::finish() {
  as_printer_failure([&] { commit(*document_, file_); });
}

}  // namespace console::pdf
