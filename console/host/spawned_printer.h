#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer/printer_port.h"

namespace console {

// A printer reached through the print helper, started for each request
// (print_helper.h): `HELPER check ARGS...` and `HELPER submit ARGS... TITLE`
// with the sheet on its standard input and the job's title last; a helper
// that saved the sheet as a file answers with the file's name. Keeping the
// printer's libraries in the helper keeps them out of the program that
// waits at a menu all day.
class SpawnedPrinter : public PrinterPort {
 public:
  // A ready printer is taken as ready for this long, so the many short
  // steps of one sheet do not each start the helper; a printer that was
  // not ready is always asked afresh.
  static constexpr std::chrono::milliseconds ready_for{1000};
  // The helper's own requests each give up after a few seconds; a helper
  // still busy after this long is stuck, and the printer does not answer.
  static constexpr std::chrono::milliseconds time_limit{30'000};

  // What the helper takes on its standard input: the sheet as paper
  // prints it, or its letters in UTF-8 (a PDF folder, which sets the
  // names' letters that code page 437 lacks).
  enum class Sheet { as_printed, letters };

  SpawnedPrinter(std::string helper_path, std::vector<std::string> arguments,
                 Sheet sheet = Sheet::as_printed)
      : helper_path_(std::move(helper_path)), arguments_(std::move(arguments)), sheet_(sheet) {}

  void check_ready() override;
  Delivery submit(std::string_view text) override;
  Delivery submit_typeset(const TypesetSheet& sheet) override;
  void set_job_title(std::string_view utf8_title) override { title_ = utf8_title; }

 private:
  // The helper's answer.
  std::string run(const std::string& request, const std::vector<std::string>& last_words,
                  std::string_view input);

  std::string helper_path_;
  std::vector<std::string> arguments_;
  Sheet sheet_;
  std::string title_;
  std::optional<std::chrono::steady_clock::time_point> last_ready_;
};

}  // namespace console
