/*
 * Gathers sheets in memory and turns them into PDF with a single run of the helper. Each sheet
 * takes the job title in force when it is submitted, so set_job_title has to come before it.
 * finish blocks until the helper ends and leaves the sheets in place.
 */
#include "console/host/collected_pdf_printer.h"

#include <sys/stat.h>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/child_process.h"
#include "console/printer/sheet_text.h"

namespace console {
namespace {

// A thousand sheets take a few seconds; a helper still busy after this
// long is stuck.
constexpr std::chrono::milliseconds kTimeLimit{300'000};

// A trailing slash counts as a folder even when nothing exists at that path.
bool is_folder(const std::string& path) {
  struct stat status {};
  return path.ends_with('/') || (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

}  // namespace

CollectedPdfPrinter::CollectedPdfPrinter(std::string helper_path, std::string target,
                                         std::string document_title)
    : helper_path_(std::move(helper_path)),
      target_(std::move(target)),
      into_folder_(is_folder(target_)),
      document_title_(std::move(document_title)) {}

void CollectedPdfPrinter::submit(std::string_view text) {
  sheets_.push_back({title_, sheet_as_utf8(text)});
}

void CollectedPdfPrinter::finish() {
  const std::vector<std::string> words =
      into_folder_
          ? std::vector<std::string>{helper_path_, "pdf-sheets", target_}
          : std::vector<std::string>{helper_path_, "pdf-document", target_, document_title_};
  std::optional<ChildProcess> helper = ChildProcess::spawn(words);
  if (!helper) {
    throw ConsoleError(error::device_fault, "cannot start the print helper " + helper_path_);
  }
  helper->send_input(encode_titled_sheets(sheets_));
  const ChildProcess::Ending ending = helper->wait(kTimeLimit);
  // Both tests are needed: exit_status is also 0 when the helper was killed or ran out of time.
  if (ending.how == ChildProcess::Ending::How::exited && ending.exit_status == 0) {
    return;
  }
  // The helper's exit status serves as the error number only for these two values; another status,
  // or a helper that did not exit by itself, becomes device_fault.
  const bool known =
      ending.how == ChildProcess::Ending::How::exited &&
      (ending.exit_status == error::device_fault || ending.exit_status == error::disk_full);
  throw ConsoleError(known ? ending.exit_status : error::device_fault,
                     ending.error_output.empty() ? "the print helper failed" : ending.error_output);
}

}  // namespace console
