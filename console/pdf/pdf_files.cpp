#include "console/pdf/pdf_files.h"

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
#include "console/printer/printer.h"
#include "console/printer/sheet_text.h"

namespace console::pdf {
namespace {

constexpr int kMostNumberedNames = 10'000;
constexpr const char* kTitlePrefix = "VELTRACOR score sheet ";

[[noreturn]] void fail(const std::string& where, const std::string& what, int errno_value) {
  const bool full = errno_value == ENOSPC || errno_value == EDQUOT;
  throw ConsoleError(full ? error::disk_full : error::device_fault,
                     "PDF " + where + ": " + what + ": " + std::strerror(errno_value));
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

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The paper and the lines' layout on it, read and measured once a file.
struct PaperLayout {
  Paper paper = paper_from_settings();
  PdfPageLayout layout = layout_on(paper);
};

// A temporary file removed again unless it is given its name.
class TemporaryPdf {
 public:
  TemporaryPdf(const std::string& folder, const std::string& stem)
      : path_(folder + "/." + stem + ".XXXXXX"), file_(::mkostemp(path_.data(), O_CLOEXEC)) {
    if (!file_.is_open()) {
      fail("folder " + folder, "cannot create a file", errno);
    }
  }
  ~TemporaryPdf() {
    if (!named_) {
      ::unlink(path_.c_str());
    }
  }
  TemporaryPdf(const TemporaryPdf&) = delete;
  TemporaryPdf& operator=(const TemporaryPdf&) = delete;

  // Writes the whole document and brings it to stable storage.
  void write(const PdfText& text, const PaperLayout& on, const std::string& shown_name) {
    int cause = write_pdf(text, on.paper, on.layout, file_.get());
    if (cause == 0 && ::fsync(file_.get()) != 0) {
      cause = errno;
    }
    if (cause == 0 && ::fchmod(file_.get(), 0644) != 0) {
      cause = errno;
    }
    if (!file_.close() && cause == 0) {
      cause = errno;
    }
    if (cause != 0) {
      fail(shown_name, "cannot write it", cause);
    }
  }

  // Without replacing a file that is there: false when `name` is taken.
  bool name_if_free(const std::string& name) {
    int result = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
      // A file system without the no-replace rename; a link replaces
      // nothing either.
      result = ::link(path_.c_str(), name.c_str());
      if (result == 0) {
        ::unlink(path_.c_str());
      }
    }
    if (result == 0) {
      named_ = true;
      return true;
    }
    if (errno != EEXIST) {
      fail(name, "cannot name it", errno);
    }
    return false;
  }

  void replace(const std::string& name) {
    if (::rename(path_.c_str(), name.c_str()) != 0) {
      fail(name, "cannot name it", errno);
    }
    named_ = true;
  }

 private:
  std::string path_;
  FileDescriptor file_;
  bool named_ = false;
};

PdfText text_of(std::string title, const std::vector<TitledSheet>& sheets, int lines_per_page) {
  PdfText text{std::move(title), {}};
  for (const TitledSheet& sheet : sheets) {
    for (auto& page : pages_of_sheet(sheet_as_utf8(sheet.cp437_sheet), lines_per_page)) {
      text.pages.push_back(std::move(page));
    }
  }
  return text;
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
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) {
    fail("folder " + folder, "no room", ENOSPC);
  }
}

std::string write_sheet_file(const std::string& folder, const TitledSheet& sheet) {
  const bool a_screen = sheet.utf8_title.empty() || sheet.utf8_title.starts_with(screen_job_title);
  const std::string stem = a_screen ? screen_stem() : pdf_file_stem(sheet.utf8_title);
  const std::string document_title = a_screen ? (sheet.utf8_title.empty() ? stem : sheet.utf8_title)
                                              : kTitlePrefix + sheet.utf8_title;
  TemporaryPdf file(folder, stem);
  const PaperLayout on;
  file.write(text_of(document_title, {sheet}, on.layout.lines_per_page), on,
             folder + "/" + stem + ".pdf");
  for (int attempt = 1; attempt <= kMostNumberedNames; ++attempt) {
    const std::string name = numbered_pdf_file_name(stem, attempt);
    if (file.name_if_free(folder + "/" + name)) {
      return name;
    }
  }
  fail("folder " + folder, "too many files named " + stem, EEXIST);
}

void write_document_file(const std::string& path, const std::string& utf8_title,
                         const std::vector<TitledSheet>& sheets) {
  TemporaryPdf file(folder_of(path), "veltracor");
  const PaperLayout on;
  file.write(text_of(utf8_title, sheets, on.layout.lines_per_page), on, path);
  file.replace(path);
}

}  // namespace console::pdf
