/*
 * Puts damaged, oversized and accented score files, and I.D.s that are no file names, before the
 * program and checks what it shows, prints or ends with. Each test first writes its files into the
 * scenario's folders, then queues keys, and the program acts on them in run. Checks therefore
 * follow run, or sit in at_next_wait when the screen of interest is gone by the end. A run left at
 * a screen gives std::nullopt, one ended by the error report gives 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/host/file_printer.h"
#include "tests/gradora/score_sheet_scenario.h"

namespace {

using test::SheetScenario;
using test::text_at;

// Bytes of every value but the DOS end-of-file mark and the separators,
// always the same, standing for a damaged diskette.
std::string junk(std::size_t length, unsigned seed) {
  std::string bytes;
  while (bytes.size() < length) {
    // Unsigned arithmetic wraps, so a seed gives the same bytes on each run. The byte is taken
    // from bits 16 to 23, since the low bits of such a generator repeat after short periods.
    seed = seed * 1103515245u + 12345u;
    const char c = static_cast<char>((seed >> 16) & 0xFF);
    // An unwanted byte is dropped and another drawn, so the result still has the full length.
    // Without separators in it, each call makes exactly one field.
    if (c != 26 && c != ',' && c != '"' && c != '\r' && c != '\n') {
      bytes += c;
    }
  }
  return bytes;
}

// 0 right and 10000 wrong, with the pages 1 to 100 repeated a hundred times over, so that the list
// must drop duplicates.
std::string ten_thousand_pages() {
  std::string text = "\"EXAM\",\"DOE\",\"JANE\",\"7\",0,10000";
  for (int i = 0; i < 10000; ++i) {
    text += "," + std::to_string(i % 100 + 1);
  }
  return text + "\r\n";
}

// In rising order, so LF (10) and CR (13) come before the end-of-file mark (26), and the quote
// (34) and the comma (44) after it.
std::string all_byte_values() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    bytes += static_cast<char>(i);
  }
  return bytes;
}

struct BadFile {
  const char* name;
  std::string content;
  const char* score_row;  // row 15 from column 34, when the sheet is shown;
                          // none for a file named as damaged
};

// The score is right answers over all answers: 18 and 2 give 18 / 20, or 90.0. 1E30 and 1 round to
// 100.0, a digit more than the other scores have, and are shown with a leading "%". Counts of -3
// and -2 leave the score blank.
TEST(BadScoreFile, EachGetsADefinedAnswer) {
  const std::string id = "\"EXAM\",\"DOE\",\"JANE\",\"7\",";
  // clang-format off
  const BadFile files[] = {
      {"empty",               "",                                      nullptr},
      {"blank lines",         "\r\n\r\n  \r\n",                        nullptr},
      {"five fields",         id + "3\r\n",                            nullptr},
      {"every byte value",    all_byte_values(),                       nullptr},
      {"binary junk",         junk(40, 1) + "," + junk(40, 2) + "," + junk(9, 3) + "," +
                              junk(9, 4) + "," + junk(9, 5) + "," + junk(9, 6) + "," +
                              junk(2000, 7),                           "SCORE :"},
      {"long text field",     std::string(100000, 'A') + ",B,C,7,1,1", "SCORE : 50.0 %"},
      {"long number field",   id + "1,1,5," + std::string(100000, '9'), "SCORE : 50.0 %"},
      {"10,000 page numbers", ten_thousand_pages(),                    "SCORE :  0.0 %"},
      {"huge count",          id + "1E30,1",                           "SCORE : %100.0 %"},
      {"negative count",      id + "-3,-2,4",                          "SCORE :"},
      {"ends inside quotes",  id + "18,2,4,\"11",                      "SCORE : 90.0 %"},
      {"CR-only line ends",   "EXAM\rDOE\rJANE\r7\r18\r2\r4\r11",      "SCORE : 90.0 %"},
  };
  // clang-format on
  for (const BadFile& f : files) {
    SCOPED_TRACE(f.name);
    SheetScenario g;
    g.drive_c.write("7.ECG", f.content);
    g.to_sheet("7");
    if (f.score_row == nullptr) {
      // Named on the message line; the menu goes on.
      EXPECT_EQ(g.run(), std::nullopt);
      // The 18 characters are centred from column 40 - 9 = 31.
      EXPECT_EQ(text_at(g.screen(), 24, 31, 18), "C:7.ECG IS DAMAGED");
      EXPECT_EQ(text_at(g.screen(), 25, 28, 25), "PRESS ANY KEY TO CONTINUE");
      continue;
    }
    EXPECT_EQ(g.run(), std::nullopt);
    const std::string score = text_at(g.screen(), 15, 34, 17);
    // Trailing blanks are cut, so a label with no score after it compares as "SCORE :". On an
    // all-blank row npos + 1 is 0 and the text becomes empty, which matches no case.
    EXPECT_EQ(score.substr(0, score.find_last_not_of(' ') + 1), f.score_row);
    EXPECT_EQ(text_at(g.screen(), 20, 20, 40), "DO YOU WISH TO PRINT THIS SCORE SHEET ??");
    // The two rules around the name must be whole: an overlong field has not run into them.
    EXPECT_EQ(text_at(g.screen(), 6, 1, 80), std::string(80, '-'));
    EXPECT_EQ(text_at(g.screen(), 9, 1, 80), std::string(80, '-'));
  }
}

TEST(BadScoreFile, AFileEndingInsideQuotesKeepsItsLastPage) {
  SheetScenario g;
  g.drive_c.write("7.ECG", "\"EXAM\",\"DOE\",\"JANE\",\"7\",18,2,4,\"11");
  g.to_sheet("7");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 17, 1, 34), "WRONG ANSWERS (PAGE #) :  4 , 11  ");
}

// Names from a modern machine (UTF-8) and from the PC's quiz (code page
// 437) read alike; a character the PC cannot show stands as "?" on screen
// and on paper.
TEST(AccentedNames, Utf8AndCodePage437FilesShowAndPrintTheSameName) {
  // In the last case the two bytes C5 81 are one character, so a single "?" stands for them.
  struct Case {
    const char* what;
    std::string file;
    const char* name;  // on screen and paper, as UTF-8
  };
  // clang-format off
  const Case cases[] = {
      {"UTF-8",          "\"ECG 1\",\"M\xC3\x9CLLER\",\"J\xC3\x96RG\",\"7\",1,1\r\n", "NAME : MÜLLER, JÖRG"},
      {"code page 437",  "\"ECG 1\",\"M\x9ALLER\",\"J\x99RG\",\"7\",1,1\r\n",         "NAME : MÜLLER, JÖRG"},
      {"outside CP437",  "\"ECG 1\",\"\xC5\x81UKASZ\",\"\xC3\x89VA\",\"7\",1,1\r\n",   "NAME : ?UKASZ, ÉVA"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder paper;
    // Declared before the scenario that uses it, so it is destroyed after it.
    console::FilePrinter printer((paper.path() / "sheets").string());
    SheetScenario g;
    g.use_printer(printer);
    g.drive_c.write("7.ECG", c.file);
    const std::string name(c.name);
    g.to_sheet("7");
    // Looked at while the print question waits, since the Y queued below takes the program on to
    // another screen.
    g.at_next_wait([&] {
      std::string shown = text_at(g.screen(), 7, 5, 30);
      EXPECT_EQ(shown.erase(shown.find_last_not_of(' ') + 1), name);
    });
    g.keys("Y");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_NE(paper.read("sheets").find("\n" + name + "\n"), std::string::npos)
        << paper.read("sheets");
  }
}

TEST(BadScoreFile, ALongFieldStaysOnItsRowOnScreen) {
  SheetScenario g;
  g.drive_c.write("7.ECG", std::string(100000, 'A') + ",DOE,JANE,7,1,1");
  g.to_sheet("7");
  EXPECT_EQ(g.run(), std::nullopt);
  // From column 30 to the right edge there are 80 - 30 + 1 = 51 places. The blank row 5 shows that
  // the rest was cut and not wrapped.
  EXPECT_EQ(text_at(g.screen(), 4, 30, 51), std::string(51, 'A'));
  EXPECT_EQ(text_at(g.screen(), 5, 1, 80), std::string(80, ' '));
  EXPECT_EQ(text_at(g.screen(), 7, 5, 16), "NAME : DOE, JANE");
}

TEST(BadScoreFile, ALongFieldIsPrintedWithIts255FirstCharacters) {
  SheetScenario g;
  g.drive_c.write("7.ECG", std::string(100000, 'A') + ",DOE,JANE,7,1,1");
  g.to_sheet("7");
  g.keys("Y");
  EXPECT_EQ(g.run(), std::nullopt);
  // 11 blanks, the 12 characters of the label and 57 letters fill the first 80 columns; 57 + 80 +
  // 80 + 38 = 255. The last 38 letters and 31 blanks end at column 69, so the date starts at 70 on
  // that line.
  const std::string exam_lines = std::string(11, ' ') + "EXAM NAME : " + std::string(57, 'A') +
                                 "\n" + std::string(80, 'A') + "\n" + std::string(80, 'A') + "\n" +
                                 std::string(38, 'A') + std::string(31, ' ') + "03-15-2024\n\n" +
                                 std::string(79, '-') + "\n";
  EXPECT_NE(g.printer.printed.find("\n\n" + exam_lines), std::string::npos) << g.printer.printed;
}

TEST(BadScoreFile, TenThousandPageNumbersListEveryPageOnce) {
  SheetScenario screen;
  screen.drive_c.write("7.ECG", ten_thousand_pages());
  screen.to_sheet("7");
  EXPECT_EQ(screen.run(), std::nullopt);
  EXPECT_EQ(text_at(screen.screen(), 17, 1, 36), "WRONG ANSWERS (PAGE #) :  1 , 2 , 3 ");
  EXPECT_EQ(text_at(screen.screen(), 2, 35, 10), "TEST SCORE");  // nothing scrolled away

  SheetScenario g;
  g.drive_c.write("7.ECG", ten_thousand_pages());
  g.to_sheet("7");
  g.keys("Y");
  EXPECT_EQ(g.run(), std::nullopt);
  // On paper the list is whole: the pages 1 to 100 in order, no line
  // beginning inside a number and none longer than 80 characters.
  const std::string& printed = g.printer.printed;
  const auto label = printed.find("WRONG ANSWERS (PAGE #) : ");
  ASSERT_NE(label, std::string::npos);
  // The label is 25 characters long; the list runs from there to the closing line of 79 "=".
  std::string list = printed.substr(label + 25);
  list = list.substr(0, list.find(std::string(79, '=')));
  std::size_t start = 0;
  for (std::size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u);
    // A positive number is printed with a blank before it, so a digit at the start of a line would
    // mean a number split in two.
    EXPECT_FALSE(end > start && std::isdigit(static_cast<unsigned char>(list[start])));
  }
  std::string expected;
  for (int page = 1; page <= 100; ++page) {
    expected += (page == 1 ? "" : ",") + console::number_form(static_cast<float>(page));
  }
  // Line ends come from the paper's width and are no part of the list, so they are taken out
  // before comparing.
  std::erase(list, '\n');
  EXPECT_EQ(list, expected);
}

// A drive C: folder inside a scratch folder, so that a name reaching out of
// the drive would find a file there.
struct NestedDrive {
  // Drive C: becomes the subfolder "c" of outer, while drive B: stays the scenario's own. Must be
  // made before the scenario runs.
  explicit NestedDrive(SheetScenario& g) {
    std::filesystem::create_directory(outer.path() / "c");
    console::DriveFolders folders;
    folders.drive_b = g.drive_b.path().string();
    folders.drive_c = (outer.path() / "c").string();
    g.use_folders(folders);
  }
  // Names are relative to outer, so "c/MODE.PRG" lies on the drive and "x.ECG" outside it. Binary
  // mode keeps the bytes as given.
  void write(const std::filesystem::path& name, const std::string& bytes) const {
    std::ofstream(outer.path() / name, std::ios::binary) << bytes;
  }
  test::TempFolder outer;
};

TEST(IdAsFileName, AnIdThatIsNoFileNameEndsWithTheReportAndReadsNothingOutside) {
  const char* const sheet = "\"EXAM\",\"OUT\",\"SIDE\",\"6\",1,1\r\n";
  for (const char* id : {"../x", "A/B", "..\\X", "c/../x", "A?", "?", "1.2.3", "/x"}) {
    SCOPED_TRACE(id);
    SheetScenario g;
    NestedDrive drive(g);
    drive.write("c/MODE.PRG", "4,\"C:\"\r\n");
    // Written in both cases, so that a lookup outside the drive would find a sheet with either
    // spelling.
    drive.write("x.ECG", sheet);
    drive.write("X.ECG", sheet);
    // This sheet is inside the drive, and the I.D. A/B must still be refused: an I.D. may not name
    // a subfolder either.
    std::filesystem::create_directory(drive.outer.path() / "c" / "A");
    drive.write("c/A/B.ECG", sheet);
    g.to_sheet(id);
    g.keys("\r");
    EXPECT_EQ(g.run(), 1);
    EXPECT_EQ(text_at(g.screen(), 1, 1, 18), "ERROR :  64    12 ");
  }
}

// Both drives hold a 123 file, and the name shown tells which was read. The one on B: has a
// lower-case extension, which must match too, and the I.D. inside the file, 1, plays no part in
// finding it.
TEST(IdAsFileName, TheNameIsTheDriveTheIdAndTheExtension) {
  SheetScenario g("B:");
  g.drive_c.write("123.ECG", "\"EXAM\",\"ON\",\"C\",\"1\",1,1\r\n");
  g.drive_b.write("123.ecg", "\"EXAM\",\"ON\",\"B\",\"1\",1,1\r\n");
  g.to_sheet("123");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 7, 5, 13), "NAME : ON, B ");
}

}  // namespace
