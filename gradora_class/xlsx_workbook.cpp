/*
 * Builds the class workbook with libxlsxwriter inside a private temporary folder and copies it to
 * the target once it is closed without error. The gradebook sheet is written first, row by row in
 * constant memory; then that mode is switched off and each exam gets a sheet with its figures, a
 * chart of the score bands and a table of pages. One set of cell formats, made before the sheets,
 * is shared by them all. A failure met on the way comes back as a text that begins with the
 * target.
 */
#include "gradora_class/xlsx_workbook.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

#include "gradora_class/class_workbook.h"
#include "gradora_class/item_report.h"
#include "gradora_class/output_file.h"

namespace gradora {
namespace {

// Where D is not meaningful the sheet says so in its place.
constexpr const char* kNotMeaningful = "NOT MEANINGFUL";

struct Formats {
  lxw_format* header;
  lxw_format* tenths;      // 90.0
  lxw_format* hundredths;  // 0.58
};

// The formats belong to the workbook and are freed with it, so the pointers are good only until
// workbook_close.
Formats formats_of(lxw_workbook* book) {
  Formats f{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book)};
  format_set_bold(f.header);
  format_set_num_format(f.tenths, "0.0");
  format_set_num_format(f.hundredths, "0.00");
  return f;
}

void write_gradebook_line(lxw_worksheet* sheet, const Formats& f, const CsvTable& frame,
                          lxw_row_t row, const std::vector<std::string>& line) {
  for (std::size_t c = 0; c < line.size(); ++c) {
    const std::string& value = line[c];
    const auto col = static_cast<lxw_col_t>(c);
    // An empty value gets no cell in either branch: strtod would turn a missing number into 0.
    if (frame.kind(c) == CellKind::number && !value.empty()) {
      worksheet_write_number(sheet, row, col, std::strtod(value.c_str(), nullptr), f.tenths);
    } else if (!value.empty()) {
      worksheet_write_string(sheet, row, col, value.c_str(), nullptr);
    }
  }
}

// The rows in order, as the workbook's constant memory takes them: a row
// is written out when the next begins.
void write_gradebook(lxw_workbook* book, const Formats& f, const StudentLines& lines) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, kGradebookSheet);
  const CsvTable frame = lines.frame();
  // The last column is the header's size less one. With an empty header the max makes that column
  // 0, where 0 - 1 would wrap round to a huge number.
  worksheet_set_column(sheet, 0,
                       static_cast<lxw_col_t>(std::max<std::size_t>(frame.header.size(), 1) - 1),
                       14, nullptr);
  worksheet_freeze_panes(sheet, 1, 0);
  for (std::size_t c = 0; c < frame.header.size(); ++c) {
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), frame.header[c].c_str(), f.header);
  }
  // Row 0 is the header, so the count goes up before each line: the first student is in row 1.
  // Afterwards it is the last row written, which the filter needs.
  lxw_row_t row = 0;
  lines.for_each_line([&](const std::vector<std::string>& line) {
    write_gradebook_line(sheet, f, frame, ++row, line);
  });
  // Without a header there is no last column, and size() - 1 would wrap.
  if (!frame.header.empty()) {
    worksheet_autofilter(sheet, 0, 0, row, static_cast<lxw_col_t>(frame.header.size() - 1));
  }
}

// Band 3 gives "30-39.9 %". The last band takes in 100 as well, so it has a label of its own.
std::string band_label(int band) {
  char text[32];
  if (band < 9) {
    std::snprintf(text, sizeof text, "%d-%.1f %%", band * 10, band * 10 + 9.9);
  } else {
    std::snprintf(text, sizeof text, "90-100 %%");
  }
  return text;
}

// One exam's sheet: the figures with what they are, the bands and their
// chart, the pages missed.
class ExamSheet {
 public:
  // The formats are held by reference and must outlive this object. The name is copied, as the
  // chart's ranges refer to the sheet by it.
  ExamSheet(lxw_workbook* book, const Formats& f, const std::string& name)
      : book_(book), f_(f), name_(name), sheet_(workbook_add_worksheet(book, name.c_str())) {}

  // Each step writes at row_ and leaves it at the next free row, so the order of the calls is the
  // layout of the sheet; a bare ++row_ leaves a blank line.
  void write(const ExamFigures& exam) {
    worksheet_set_column(sheet_, 0, 0, 24, nullptr);
    worksheet_set_column(sheet_, 1, 4, 14, nullptr);
    text_row("Exam", exam.exam_name);
    number_row("Students", exam.students, nullptr);
    tenths_row("Mean", exam.mean);
    tenths_row("Median", exam.median);
    tenths_row("SD", exam.sd);
    tenths_row("Lowest", exam.lowest);
    tenths_row("Highest", exam.highest);
    note(groups_text(exam));
    ++row_;
    bands(exam);
    ++row_;
    pages(exam);
    for (const std::string& line : figure_notes(exam, kNotMeaningful)) {
      note(line);
    }
  }

 private:
  void text_row(const char* label, const std::string& value) {
    worksheet_write_string(sheet_, row_, 0, label, f_.header);
    // Only the second write moves row_ on, so that the label and its value share a row.
    worksheet_write_string(sheet_, row_++, 1, value.c_str(), nullptr);
  }
  void number_row(const char* label, double value, lxw_format* format) {
    worksheet_write_string(sheet_, row_, 0, label, f_.header);
    worksheet_write_number(sheet_, row_++, 1, value, format);
  }
  // Figures come as whole tenths: 853 is written as 85.3. One that is absent keeps its label with
  // nothing beside it, rather than a 0 that would read as a score.
  void tenths_row(const char* label, const std::optional<std::int64_t>& tenths) {
    if (tenths) {
      number_row(label, static_cast<double>(*tenths) / 10.0, f_.tenths);
    } else {
      text_row(label, "");
    }
  }
  void note(const std::string& text) {
    worksheet_write_string(sheet_, row_++, 0, text.c_str(), nullptr);
  }

  void bands(const ExamFigures& exam) {
    worksheet_write_string(sheet_, row_, 0, "Scores", f_.header);
    worksheet_write_string(sheet_, row_++, 1, "Students", f_.header);
    // The first band's row, kept for the chart: its ranges run from here to row_ - 1, the last
    // band's row once the loop is done. The heading row stays outside them.
    const lxw_row_t first = row_;
    for (int band = 0; band < 10; ++band) {
      worksheet_write_string(sheet_, row_, 0, band_label(band).c_str(), nullptr);
      worksheet_write_number(sheet_, row_++, 1, exam.bands[band], nullptr);
    }
    lxw_chart* chart = workbook_add_chart(book_, LXW_CHART_COLUMN);
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    // The chart refers to the cells by sheet name and position instead of holding numbers, so
    // these ranges must follow any change to the layout of the table above.
    chart_series_set_categories(series, name_.c_str(), first, 0, row_ - 1, 0);
    chart_series_set_values(series, name_.c_str(), first, 1, row_ - 1, 1);
    // No gap between the columns, as in a histogram: the bands adjoin.
    chart_set_series_gap(chart, 0);
    chart_title_set_name(chart, "Scores");
    chart_axis_set_name(chart->x_axis, "Score");
    chart_axis_set_name(chart->y_axis, "Students");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    worksheet_insert_chart(sheet_, first - 1, 3, chart);
  }

  void pages(const ExamFigures& exam) {
    const char* headers[] = {"Page", "Missed", "p correct", "Discrimination (D)"};
    for (lxw_col_t c = 0; c < 4; ++c) {
      worksheet_write_string(sheet_, row_, c, headers[c], f_.header);
    }
    ++row_;
    for (const PageFigures& p : exam.pages) {
      worksheet_write_number(sheet_, row_, 0, p.page, nullptr);
      worksheet_write_number(sheet_, row_, 1, p.missed, nullptr);
      // Kept as whole hundredths: 58 is written as 0.58.
      worksheet_write_number(sheet_, row_, 2, static_cast<double>(p.p_hundredths) / 100.0,
                             f_.hundredths);
      // Decided for the exam as a whole, so the column holds either numbers or the same text in
      // every row.
      if (exam.discrimination_meaningful()) {
        worksheet_write_number(sheet_, row_, 3, static_cast<double>(p.d_hundredths) / 100.0,
                               f_.hundredths);
      } else {
        worksheet_write_string(sheet_, row_, 3, kNotMeaningful, nullptr);
      }
      ++row_;
    }
  }

  lxw_workbook* book_;
  const Formats& f_;
  std::string name_;
  lxw_worksheet* sheet_;
  lxw_row_t row_ = 0;
};

}  // namespace

std::optional<std::string> write_xlsx_workbook(const ClassWorkbook& workbook,
                                               const std::string& target) {
  const PrivateTemporaryFolder folder("xlsx");
  // An empty path means that the folder could not be made.
  if (folder.path().empty()) {
    return target + ": no temporary folder for the workbook";
  }
  const std::string path = folder.path() + "/class.xlsx";
  lxw_workbook_options options{};
  // The library's own temporary files go to the same private folder. The pointer is only borrowed,
  // so `folder` has to outlive the book.
  options.tmpdir = const_cast<char*>(folder.path().c_str());
  // The gradebook's rows leave memory as the next begins: they are written
  // in order, their texts inline rather than in the table of strings.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  std::optional<std::string> failure;
  if (book == nullptr) {
    failure = target + ": the workbook could not be started";
  } else {
    const Formats f = formats_of(book);
    write_gradebook(book, f, workbook.gradebook);
    // The exam sheets are small, and their charts take their figures from
    // the cells kept: libxlsxwriter takes the mode of a sheet as it is
    // added.
    book->options.constant_memory = LXW_FALSE;
    std::vector<std::string> names;
    for (const ExamFigures& exam : workbook.exams) {
      // sheet_name sees the names given to the earlier exams, since its result is added only after
      // it returns.
      names.push_back(sheet_name(exam.exam_name, names));
      ExamSheet(book, f, names.back()).write(exam);
    }
    // Closing is what writes the file, so the copy can only come after it. It also frees the book
    // with its sheets and formats, even when it fails: none of them may be used from here on.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
      failure = target + ": " + lxw_strerror(closed);
    } else {
      failure = copy_to_output(target, path);
    }
  }
  return failure;
}

}  // namespace gradora
