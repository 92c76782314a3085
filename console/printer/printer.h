#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/printer/printer_port.h"

namespace console {

// The start of the print-screen key's job title, the date and time after
// it; a PDF printer names such a file by the time instead.
inline constexpr std::string_view screen_job_title = "VELTRACOR screen";

// The parallel printer as the programs see it: a print head with its own
// column, 80-column lines, tabs, and numbers never split over two lines.
// Output is collected per sheet; each printing step starts with
// begin_step, the only operation besides submit_sheet that can fail, so a
// step that is tried again never leaves half of itself behind.
class Printer {
 public:
  static constexpr int line_width = 80;

  explicit Printer(PrinterPort& port) : port_(port) {}

  // Names the jobs of this printer's sheets from now on: the I.D. and the
  // student. Each Printer keeps its own, so a screen printed between two
  // sheets neither takes nor leaves a student's name.
  void set_job_title(std::string_view cp437_title);
  // The same from Unicode text (a record's names as read): the title
  // keeps every letter.
  void set_unicode_job_title(std::string_view utf8_title);
  void begin_step();
  void text(std::string_view cp437_text);
  void line(std::string_view cp437_text);
  // Unicode text (a record's names as read): on paper in code page 437,
  // a character it lacks printed as "?"; a port that sets type (PDF) gets
  // the letters as they are.
  void unicode_text(std::string_view utf8_text);
  void unicode_line(std::string_view utf8_text);
  void tab(int column);
  void number(float value);
  void formatted_number(std::string_view pattern, float value);

  // Figures the sheet's port draws beside its text if it sets type; they
  // go with the sheet being collected.
  void attach_chart(ItemAnalysisChart chart) { chart_ = std::move(chart); }
  // Hands the collected sheet to the port; on failure it stays collected,
  // so the same call can be tried again.
  Delivery submit_sheet();
  // Drops the collected sheet; the head goes back to where the last
  // submitted sheet left it, since nothing of this one reached the paper.
  void discard_sheet();
  const std::string& pending_sheet() const { return sheet_; }
  // The collected sheet in UTF-8 with the letters of its Unicode text.
  const std::string& pending_letters() const { return letters_; }
  int head_column() const { return head_column_; }

 private:
  void put(std::string_view cp437_text);
  void put_character(char cp437_code, char32_t letter);
  void put_unsplit(std::string_view cp437_text);
  void end_line();

  PrinterPort& port_;
  std::string sheet_;
  std::string letters_;  // the same sheet in UTF-8
  std::optional<ItemAnalysisChart> chart_;
  std::string job_title_;  // UTF-8
  int head_column_ = 1;
  int sheet_start_column_ = 1;  // where the head stood when the sheet began
};

}  // namespace console
