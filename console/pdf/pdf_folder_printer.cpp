#include "console/pdf/pdf_folder_printer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/pdf/pdf_document.h"
#include "console/printer/pdf_file_name.h"
#include "console/printer/sheet_text.h"

namespace console {
namespace {

constexpr int kMostNumberedNames = 10'000;

[[noreturn]] void fail(const std::string& folder, const std::string& what, int errno_value) {
  const bool full = errno_value == ENOSPC || errno_value == EDQUOT;
  throw ConsoleError(full ? error::disk_full : error::device_fault,
                     "PDF folder " + folder + ": " + what + ": " + std::strerror(errno_value));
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

// Gives the whole file its name without replacing one that is there.
void name_without_overwriting(const std::string& folder, const std::string& temporary,
                              const std::string& stem) {
  for (int attempt = 1; attempt <= kMostNumberedNames; ++attempt) {
    const std::string name = folder + "/" + numbered_pdf_file_name(stem, attempt);
    int result = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
      // A file system without the no-replace rename; a hard link cannot
      // replace either.
      result = ::link(temporary.c_str(), name.c_str());
      if (result == 0) {
        ::unlink(temporary.c_str());
      }
    }
    if (result == 0) {
      return;
    }
    if (errno != EEXIST) {
      fail(folder, "cannot name " + name, errno);
    }
  }
  fail(folder, "too many files named " + stem, EEXIST);
}

}  // namespace

void PdfFolderPrinter::check_ready() {
  struct stat status {};
  if (::stat(folder_.c_str(), &status) != 0) {
    fail(folder_, "cannot find it", errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    fail(folder_, "not a folder", ENOTDIR);
  }
  if (::access(folder_.c_str(), W_OK | X_OK) != 0) {
    fail(folder_, "cannot write", errno);
  }
  struct statvfs space {};
  if (::statvfs(folder_.c_str(), &space) == 0 && space.f_bavail == 0) {
    fail(folder_, "no room", ENOSPC);
  }
}

void PdfFolderPrinter::submit(std::string_view text) {
  const std::string stem = pdf_file_stem(title_).empty() ? screen_stem() : pdf_file_stem(title_);
  std::string temporary = folder_ + "/." + stem + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.is_open()) {
    fail(folder_, "cannot create a file", errno);
  }
  const pdf::Paper paper = pdf::paper_from_settings();
  PdfText document{"VELTRACOR score sheet " + (title_.empty() ? stem : title_),
                   pages_of_sheet(sheet_as_utf8(text), pdf::layout_on(paper).lines_per_page)};
  int cause = pdf::write_pdf(document, paper, file.get());
  if (cause == 0 && ::fsync(file.get()) != 0) {
    cause = errno;
  }
  if (cause == 0 && ::fchmod(file.get(), 0644) != 0) {
    cause = errno;
  }
  if (!file.close() && cause == 0) {
    cause = errno;
  }
  if (cause != 0) {
    ::unlink(temporary.c_str());
    fail(folder_, "cannot write " + stem + ".pdf", cause);
  }
  try {
    name_without_overwriting(folder_, temporary, stem);
  } catch (const ConsoleError&) {
    ::unlink(temporary.c_str());
    throw;
  }
}

}  // namespace console
