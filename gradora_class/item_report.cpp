#include "gradora_class/item_report.h"

#include <algorithm>
#include <cstdio>

#include "console/screen/codepage437.h"

namespace gradora {
namespace {

constexpr std::size_t kWidth = 80;
constexpr int kLongestBar = 50;

std::string fraction_text(std::int64_t value, std::int64_t unit, int places) {
  const std::int64_t magnitude = value < 0 ? -value : value;
  std::string fraction = std::to_string(magnitude % unit);
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  return (value < 0 ? "-" : "") + std::to_string(magnitude / unit) + "." + fraction;
}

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
  line.erase(line.find_last_not_of(' ') + 1);
  return line.substr(0, kWidth);
}

int bar_length(int count, int most) {
  if (most <= kLongestBar) {
    return count;
  }
  return static_cast<int>((static_cast<std::int64_t>(count) * kLongestBar + most - 1) / most);
}

void add_histogram(std::vector<std::string>& lines, const ExamFigures& exam) {
  lines.push_back("SCORES         STUDENTS");
  const int most = *std::max_element(exam.bands.begin(), exam.bands.end());
  for (int band = 0; band < 10; ++band) {
    char text[64];
    if (band < 9) {
      std::snprintf(text, sizeof text, "%3d - %4.1f %%  %8d  ", band * 10, band * 10 + 9.9,
                    exam.bands[band]);
    } else {
      std::snprintf(text, sizeof text, " 90 - 100  %%  %8d  ", exam.bands[band]);
    }
    lines.push_back(trimmed(text + std::string(bar_length(exam.bands[band], most), '#')));
  }
}

void add_pages(std::vector<std::string>& lines, const ExamFigures& exam) {
  if (exam.pages.empty()) {
    lines.push_back("NO PAGE WAS MISSED");
    return;
  }
  lines.push_back("PAGE    MISSED   P CORRECT   DISCRIMINATION");
  for (const PageFigures& p : exam.pages) {
    char text[96];
    std::snprintf(text, sizeof text, "%4d  %8d  %10s  %15s", p.page, p.missed,
                  hundredths_text(p.p_hundredths).c_str(), hundredths_text(p.d_hundredths).c_str());
    lines.emplace_back(text);
  }
}

std::string utf8_name(const ExamFigures& exam) { return spreadsheet_text(exam.exam_name); }

}  // namespace

std::string tenths_text(std::int64_t tenths) { return fraction_text(tenths, 10, 1); }

std::string hundredths_text(std::int64_t hundredths) { return fraction_text(hundredths, 100, 2); }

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
    chart.pages.push_back(
        {p.page, static_cast<int>(p.p_hundredths), static_cast<int>(p.d_hundredths)});
  }
  chart.discrimination_meaningful = exam.students >= 10;
  return chart;
}

CsvTable page_table(const std::vector<ExamFigures>& exams) {
  CsvTable table{{"exam_name", "page", "missed", "p_correct", "discrimination"}, {}};
  for (const ExamFigures& exam : exams) {
    for (const PageFigures& p : exam.pages) {
      table.lines.push_back({utf8_name(exam), std::to_string(p.page), std::to_string(p.missed),
                             hundredths_text(p.p_hundredths), hundredths_text(p.d_hundredths)});
    }
  }
  return table;
}

CsvTable summary_table(const std::vector<ExamFigures>& exams) {
  CsvTable table{{"exam_name", "students", "mean", "median", "sd", "min", "max"}, {}};
  for (const ExamFigures& exam : exams) {
    table.lines.push_back({utf8_name(exam), std::to_string(exam.students),
                           optional_tenths(exam.mean), optional_tenths(exam.median),
                           optional_tenths(exam.sd), optional_tenths(exam.lowest),
                           optional_tenths(exam.highest)});
  }
  return table;
}

}  // namespace gradora
