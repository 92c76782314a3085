#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer/printer_port.h"

namespace console {

// A printer reached through a helper program, started for each request
// without a shell: `HELPER check ARGS...` and `HELPER submit ARGS... TITLE`
// with the sheet on its standard input and the job's title last. The helper ends with 0, or with
// the platform's error number (24, 25, 27, 61) and a message on its error output. Keeping the
// printer's libraries in the helper keeps them out of the program that waits at a menu all day.
class SpawnedPrinter : public PrinterPort {
 public:
  // A ready printer is taken as ready for this long, so the many short
  // steps of one sheet do not each start the helper; a printer that was
  // not ready is always asked afresh.
  static constexpr std::chrono::milliseconds ready_for{1000};
  // The helper's own requests each give up after a few seconds; a helper
  // still busy after this long is stuck, and the printer does not answer.
  static constexpr std::chrono::milliseconds time_limit{30'000};

  SpawnedPrinter(std::string helper_path, std::vector<std::string> arguments)
      : helper_path_(std::move(helper_path)), arguments_(std::move(arguments)) {}

  void check_ready() override;
  void submit(std::string_view text) override;
  void set_job_title(std::string_view utf8_title) override { title_ = utf8_title; }

 private:
  void run(const std::string& request, const std::vector<std::string>& last_words,
           std::string_view input);

  std::string helper_path_;
  std::vector<std::string> arguments_;
  std::string title_;
  std::optional<std::chrono::steady_clock::time_point> last_ready_;
};

// The print helper that belongs to the running program: beside it in a
// build, in ../lib/veltracor when installed; empty when there is none.
std::string print_helper_path();

}  // namespace console
