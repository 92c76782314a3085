/*
 * Checks how an exam name becomes a sheet name that is valid and not yet taken: forbidden
 * characters are replaced, the length is cut, and a number is added on a clash.
 */
#include "gradora_class/class_workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sheet name a spreadsheet takes: 31 characters at most, none of
// []:*?/\, no "'" at either end, unique by any case.
TEST(ClassWorkbook, ExamSheetNamesAreOnesASpreadsheetTakes) {
  struct Case {
    const char* exam;
    std::vector<std::string> taken;
    const char* name;
  };
  // clang-format off
  const Case cases[] = {
      {"ECG BASICS 1",                         {},                 "ECG BASICS 1"},
      {"Rhythm [2]: *?/\\",                    {},                 "Rhythm -2-- ----"},
      {"A VERY LONG EXAM NAME OF FORTY LETTERS", {},               "A VERY LONG EXAM NAME OF FORTY "},
      {"ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ",   {},                 "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"},
      {"gradebook",                            {},                 "gradebook (2)"},
      {"ECG 1",                                {"ecg 1"},          "ECG 1 (2)"},
      {"ECG 1",                                {"ECG 1", "ECG 1 (2)"}, "ECG 1 (3)"},
      {"A VERY LONG EXAM NAME OF FORTY LETTERS", {"A VERY LONG EXAM NAME OF FORTY "},
                                               "A VERY LONG EXAM NAME OF FO (2)"},
      {"'QUOTED'",                             {},                 "Exam 'QUOTED-"},
      {"",                                     {},                 "Exam"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // "gradebook" gets a number even with nothing taken, so that name is reserved. The limit
    // counts characters, not UTF-8 bytes, and a suffix counts towards it: 27 letters plus " (2)"
    // make 31.
    EXPECT_EQ(gradora::sheet_name(c.exam, c.taken), c.name) << c.exam;
  }
}

}  // namespace
