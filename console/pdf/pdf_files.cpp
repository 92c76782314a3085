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
#include "console/pdf/pdf_file_name.h"
#include "console/printer/printer.h"

namespace console::pdf {
namespace {

constexpr int kMostNumberedNames = 10'000;
constexpr const char* kTitlePrefix = "VELTRACOR score sheet ";
// For a title that leaves no letter or digit at all.
constexpr const char* kNamelessStem = "sheet";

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

enum class Flush { now, later };

// The sheet's text, then the drawings of its figures on a page of their own.
void add_typeset(Document& document, const TitledSheet& sheet) {
  document.add_sheet(sheet.utf8_sheet);
  if (sheet.chart) {
    document.add_chart(sheet.utf8_title, *sheet.chart);
  }
}

}  // namespace

// A temporary file removed again unless it is given its name.
class DocumentFile::Temporary {
 public:
  Temporary(const std::string& folder, const std::string& stem)
      : path_(folder + "/." + stem + ".XXXXXX"), file_(::mkostemp(path_.data(), O_CLOEXEC)) {
    if (!file_.is_open()) {
      fail("folder " + folder, "cannot create a file", errno);
    }
  }
  ~Temporary() {
    if (!named_) {
      ::unlink(path_.c_str());
    }
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd() const { return file_.get(); }

  // Ends the document written into the file; `flush` says whether it is
  // brought to stable storage now or with its whole folder later.
  void close(Document& document, Flush flush, const std::string& shown_name) {
    int cause = document.finish();
    if (cause == 0 && flush == Flush::now && ::fsync(file_.get()) != 0) {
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

SheetFolder::SheetFolder(std::string folder, Flush flush)
    : folder_((check_folder(folder), std::move(folder))),
      flush_(flush),
      typesetting_(paper_from_settings()) {}

void SheetFolder::add_sheet(const TitledSheet& sheet) {
  const bool a_screen = sheet.utf8_title.empty() || sheet.utf8_title.starts_with(screen_job_title);
  const std::string named = a_screen ? screen_stem() : pdf_file_stem(sheet.utf8_title);
  const std::string stem = named.empty() ? kNamelessStem : named;
  const std::string document_title = a_screen ? (sheet.utf8_title.empty() ? stem : sheet.utf8_title)
                                              : kTitlePrefix + sheet.utf8_title;
  DocumentFile::Temporary file(folder_, stem);
  Document document(typesetting_, file.fd(), document_title);
  add_typeset(document, sheet);
  file.close(document, flush_ == Flush::each_file ? pdf::Flush::now : pdf::Flush::later,
             folder_ + "/" + stem + ".pdf");
  for (int attempt = 1; attempt <= kMostNumberedNames; ++attempt) {
    if (file.name_if_free(folder_ + "/" + numbered_pdf_file_name(stem, attempt))) {
      return;
    }
  }
  fail("folder " + folder_, "too many files named " + stem, EEXIST);
}

// The folder's new entries, after the files themselves.
void SheetFolder::finish() {
  const FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const bool flushed = folder.is_open() &&
                       (flush_ == Flush::each_file || ::syncfs(folder.get()) == 0) &&
                       ::fsync(folder.get()) == 0;
  if (!flushed) {
    fail("folder " + folder_, "cannot write", errno);
  }
}

DocumentFile::DocumentFile(std::string path, const std::string& utf8_title)
    : path_(std::move(path)),
      typesetting_(paper_from_settings()),
      file_(std::make_unique<Temporary>(folder_of(path_), "veltracor")) {
  document_.emplace(typesetting_, file_->fd(), utf8_title);
}

DocumentFile::~DocumentFile() {
  // The document goes before its file does.
  document_.reset();
}

void DocumentFile::add_sheet(const TitledSheet& sheet) { add_typeset(*document_, sheet); }

void DocumentFile::finish() {
  file_->close(*document_, Flush::now, path_);
  file_->replace(path_);
}

}  // namespace console::pdf
