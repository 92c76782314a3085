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
#include "console/host/whole_file_writer.h"
#include "console/pdf/pdf_document.h"
#include "console/printer/pdf_file_name.h"
#include "console/printer/printer.h"
#include "console/printer/sheet_text.h"

namespace console::pdf {
namespace {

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

// The paper and the lines' layout on it, read and measured once a file.
struct PaperLayout {
  Paper paper = paper_from_settings();
  PdfPageLayout layout = layout_on(paper);
};

// Writes the document whole at `path`; the file's failures read as the
// printer's: a full disk 61, anything else 25. The name it got.
std::string write_file(const std::string& path, WholeFileOptions options, const PdfText& text,
                       const PaperLayout& on) {
  try {
    WholeFileWriter file(path, options);
    if (const int cause = write_pdf(text, on.paper, on.layout, file.descriptor()); cause != 0) {
      file.fail(cause);
    }
    return file.commit();
  } catch (const ConsoleError& e) {
    throw ConsoleError(e.number() == error::disk_full ? error::disk_full : error::device_fault,
                       "PDF " + e.detail());
  }
}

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
  // A volume that reports no blocks at all (a FUSE driver without the
  // call) says nothing of its room; the writing finds out.
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_blocks != 0 && space.f_bavail == 0) {
    fail("folder " + folder, "no room", ENOSPC);
  }
}

std::string write_sheet_file(const std::string& folder, const TitledSheet& sheet) {
  const bool a_screen = sheet.utf8_title.empty() || sheet.utf8_title.starts_with(screen_job_title);
  const std::string stem = a_screen ? screen_stem() : pdf_file_stem(sheet.utf8_title);
  const std::string document_title = a_screen ? (sheet.utf8_title.empty() ? stem : sheet.utf8_title)
                                              : kTitlePrefix + sheet.utf8_title;
  const PaperLayout on;
  return write_file(folder + "/" + stem + ".pdf",
                    {.when_taken = WholeFileOptions::WhenTaken::number},
                    text_of(document_title, {sheet}, on.layout.lines_per_page), on);
}

void write_document_file(const std::string& path, const std::string& utf8_title,
                         const std::vector<TitledSheet>& sheets) {
  const PaperLayout on;
  write_file(path, {}, text_of(utf8_title, sheets, on.layout.lines_per_page), on);
}

}  // namespace console::pdf
