/*
 * Turns the finished figures of an item analysis into report lines, chart data and CSV rows. The
 * scores and shares arrive already rounded, as whole tenths and hundredths, and one formatter
 * writes them for the report and both tables, so the digits agree. Whether D may be shown is asked
 * of the exam each time: the report then prints a mark instead, the page table leaves the cell
 * empty and the chart carries a flag. No state is kept between calls.
 */
#include "gradora_class/item_report.h"

#include <algorithm>
#include <cstdio>

#include "console/screen/codepage437.h"

namespace gradora {
namespace {

constexpr std::size_t kWidth = 80;
// A histogram row has 24 columns before its bar, so the longest bar ends at column 74, within
// kWidth.
constexpr int kLongestBar = 50;
// Where D is not meaningful the report shows this in its place.
constexpr const char* kNotMeaningful = "--";

// Works on integers alone, so no rounding happens here. `places` must be the number of zeros in
// `unit`: 5 with unit 100 leaves "5", padded to "05", and gives 0.05. The sign is written apart
// because -5 / 10 is 0 and would lose it: -5 tenths gives -0.5.
std::string fraction_text(std::int64_t value, std::int64_t unit, int places) {
  const std::int64_t magnitude = value < 0 ? -value : value;
  std::string fraction = std::to_string(magnitude % unit);
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  return (value < 0 ? "-" : "") + std::to_string(magnitude / unit) + "." + fraction;
}

// A figure the exam lacks becomes empty text: blank in the report, an empty cell in the CSV.
std::string optional_tenths(const std::optional<std::int64_t>& tenths) {
  return tenths ? tenths_text(*tenths) : "";
}

// A label and its value in a field of 20 columns.
std::string figure(const char* label, const std::string& value) {
  char text[64];
  std::snprintf(text, sizeof text, "%-10s%7s   ", label, value.c_str());
  return text;
}

std::string trimmed(std::string line) {
  // For a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line.substr(0, kWidth);
}

int bar_length(int count, int most) {
  // Up to 50 students one mark is one student; this also keeps a `most` of 0 away from the
  // division below.
  if (most <= kLongestBar) {
    return count;
  }
  // Rounded up, so a band with any student keeps a mark: with most = 120, a count of 1 gives 169 /
  // 120 = 1, 0 gives 0 and 120 gives 50. The product is taken in 64 bits so it can't overflow an
  // int.
  return static_cast<int>((static_cast<std::int64_t>(count) * kLongestBar + most - 1) / most);
}

int most_in_a_band(const ExamFigures& exam) {
  return *std::max_element(exam.bands.begin(), exam.bands.end());
}

void add_histogram(std::vector<std::string>& lines, const ExamFigures& exam) {
  lines.push_back("SCORES         STUDENTS");
  const int most = most_in_a_band(exam);
  for (int band = 0; band < 10; ++band) {
    char text[64];
    if (band < 9) {
      std::snprintf(text, sizeof text, "%3d - %4.1f %%  %8d  ", band * 10, band * 10 + 9.9,
                    exam.bands[band]);
    } else {
      // The last band includes 100, so its label is written out, padded to the same 12 columns as
      // the others.
      std::snprintf(text, sizeof text, " 90 - 100  %%  %8d  ", exam.bands[band]);
    }
    lines.push_back(trimmed(text + std::string(bar_length(exam.bands[band], most), '#')));
  }
  if (const auto scale = bar_scale_text(exam)) {
    lines.push_back(*scale);
  }
}

void add_pages(std::vector<std::string>& lines, const ExamFigures& exam) {
  if (exam.pages.empty()) {
    lines.push_back("NO PAGE WAS MISSED");
  } else {
    lines.push_back("PAGE    MISSED   P CORRECT   DISCRIMINATION");
    for (const PageFigures& p : exam.pages) {
      char text[96];
      std::snprintf(text, sizeof text, "%4d  %8d  %10s  %15s", p.page, p.missed,
                    hundredths_text(p.p_hundredths).c_str(),
                    discrimination_text(exam, p).value_or(kNotMeaningful).c_str());
      lines.emplace_back(text);
    }
  }
  // The notes follow even when no page was missed.
  for (const std::string& line : figure_notes(exam, kNotMeaningful)) {
    lines.push_back(line);
  }
}

}  // namespace

std::string tenths_text(std::int64_t tenths) { return fraction_text(tenths, 10, 1); }

std::string hundredths_text(std::int64_t hundredths) { return fraction_text(hundredths, 100, 2); }

// The exam's size decides, not the page: with 9 students there is no text, though d_hundredths
// holds a number; with 10 there is.
std::optional<std::string> discrimination_text(const ExamFigures& exam, const PageFigures& page) {
  if (!exam.discrimination_meaningful()) {
    return std::nullopt;
  }
  return hundredths_text(page.d_hundredths);
}

std::string groups_text(const ExamFigures& exam) {
  return "UPPER AND LOWER GROUPS: THE TOP AND BOTTOM " + std::to_string(kGroupPercent) +
         " % BY SCORE, " + std::to_string(exam.group_size) +
         (exam.group_size == 1 ? " STUDENT EACH" : " STUDENTS EACH");
}

std::optional<std::string> bar_scale_text(const ExamFigures& exam) {
  const int most = most_in_a_band(exam);
  // Must test the same limit as bar_length, or the note would not match the bars: none at 50, a
  // scale line from 51.
  if (most <= kLongestBar) {
    return std::nullopt;
  }
  return "BARS SCALED: " + std::to_string(kLongestBar) + " # STAND FOR " + std::to_string(most) +
         " STUDENTS";
}

std::vector<std::string> figure_notes(const ExamFigures& exam, std::string_view shown_as) {
  std::vector<std::string> notes = {
      "P CORRECT: THE SHARE OF THE STUDENTS WHO DID NOT MISS THE PAGE",
      "DISCRIMINATION (D): P CORRECT IN THE UPPER GROUP MINUS P CORRECT IN THE LOWER",
  };
  if (!exam.discrimination_meaningful()) {
    notes.push_back("D IS NOT MEANINGFUL WITH FEWER THAN " +
                    std::to_string(kFewestStudentsForDiscrimination) + " STUDENTS: SHOWN AS " +
                    std::string(shown_as));
  }
  notes.push_back("PAGES NOBODY MISSED: " + std::to_string(exam.pages_nobody_missed) + " OF THE " +
                  std::to_string(exam.pages_answered) + " ANSWERED");
  return notes;
}

// The exam name is converted to code page 437 before it is cut, so each character is one byte and
// the cut can't split one.
std::vector<std::string> report_lines(const ExamFigures& exam) {
  std::vector<std::string> lines = {
      std::string(79, '='),
      std::string(30, ' ') + "VELTRACOR ITEM ANALYSIS",
      "",
      trimmed("EXAM NAME : " + console::cp437::from_utf8(exam.exam_name)),
      std::string(79, '-'),
      trimmed(figure("STUDENTS", std::to_string(exam.students))),
      trimmed(figure("MEAN", optional_tenths(exam.mean)) +
              figure("MEDIAN", optional_tenths(exam.median)) +
              figure("SD", optional_tenths(exam.sd))),
      trimmed(figure("LOWEST", optional_tenths(exam.lowest)) +
              figure("HIGHEST", optional_tenths(exam.highest))),
      groups_text(exam),
      "",
  };
  add_histogram(lines, exam);
  lines.emplace_back();
  add_pages(lines, exam);
  lines.push_back(std::string(79, '='));
  return lines;
}

console::ItemAnalysisChart report_chart(const ExamFigures& exam) {
  console::ItemAnalysisChart chart;
  chart.bands = exam.bands;
  for (const PageFigures& p : exam.pages) {
    // Both shares fit an int easily: p lies between 0 and 100 hundredths, D between -100 and 100.
    chart.pages.push_back(
        {p.page, static_cast<int>(p.p_hundredths), static_cast<int>(p.d_hundredths)});
  }
  chart.discrimination_meaningful = exam.discrimination_meaningful();
  return chart;
}

CsvTable page_table(const std::vector<ExamFigures>& exams) {
  CsvTable table{
      {"exam_name", "page", "missed", "p_correct", "discrimination"},
      {},
      {CellKind::text, CellKind::number, CellKind::number, CellKind::number, CellKind::number}};
  for (const ExamFigures& exam : exams) {
    for (const PageFigures& p : exam.pages) {
      // The cells follow the order of the header above. An exam where no page was missed adds no
      // line here, but still has one in summary_table.
      table.lines.push_back({exam.exam_name, std::to_string(p.page), std::to_string(p.missed),
                             hundredths_text(p.p_hundredths),
                             discrimination_text(exam, p).value_or("")});
    }
  }
  return table;
}

CsvTable summary_table(const std::vector<ExamFigures>& exams) {
  CsvTable table{{"exam_name", "students", "mean", "median", "sd", "min", "max", "group_percent",
                  "group_size", "discrimination", "pages_answered", "pages_nobody_missed"},
                 {},
                 {CellKind::text, CellKind::number, CellKind::number, CellKind::number,
                  CellKind::number, CellKind::number, CellKind::number, CellKind::number,
                  CellKind::number, CellKind::text, CellKind::number, CellKind::number}};
  for (const ExamFigures& exam : exams) {
    // An exam without scored students keeps its line, with 0 students and the five score cells
    // empty; with one student only sd is empty.
    table.lines.push_back(
        {exam.exam_name, std::to_string(exam.students), optional_tenths(exam.mean),
         optional_tenths(exam.median), optional_tenths(exam.sd), optional_tenths(exam.lowest),
         optional_tenths(exam.highest), std::to_string(kGroupPercent),
         std::to_string(exam.group_size),
         exam.discrimination_meaningful() ? "meaningful" : "not meaningful: fewer than 10 students",
         std::to_string(exam.pages_answered), std::to_string(exam.pages_nobody_missed)});
  }
  return table;
}

}  // namespace gradora
