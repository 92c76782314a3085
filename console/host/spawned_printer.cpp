/*
 * Turns each printer request into one run of the helper: run() starts it with the request word,
 * the fixed arguments and any last words, sends the input and waits for the answer. A check that
 * succeeded is remembered for a short while, and a submit forgets it.
 */
#include "console/host/spawned_printer.h"

#include "console/host/print_helper.h"
#include "console/printer/sheet_text.h"

namespace console {

void SpawnedPrinter::check_ready() {
  const auto now = std::chrono::steady_clock::now();
  if (last_ready_ && now - *last_ready_ < ready_for) {
    return;
  }
  last_ready_.reset();
  run("check", {}, {});
  // Timed after the helper's answer, so a slow check does not use up the 1000 ms.
  last_ready_ = std::chrono::steady_clock::now();
}

Delivery SpawnedPrinter::submit(std::string_view text) {
  if (sheet_ == Sheet::letters) {
    return submit_typeset({text, sheet_as_utf8(text)});
  }
  last_ready_.reset();
  return {run("submit", {title_}, text)};
}

Delivery SpawnedPrinter::submit_typeset(const TypesetSheet& sheet) {
  last_ready_.reset();
  return {run("submit", {title_}, sheet_ == Sheet::letters ? sheet.utf8_letters : sheet.text)};
}

std::string SpawnedPrinter::run(const std::string& request,
                                const std::vector<std::string>& last_words,
                                std::string_view input) {
  std::vector<std::string> words{request};
  words.insert(words.end(), arguments_.begin(), arguments_.end());
  words.insert(words.end(), last_words.begin(), last_words.end());
  PrintHelperRun helper(helper_path_, words);
  helper.send(input, time_limit);
  return helper.finish(time_limit);
}

}  // namespace console
