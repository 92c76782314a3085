// Files as teachers' machines leave them: two spellings of one 8.3 name, a
// byte-order mark from a Windows editor, score files that are symbolic
// links to one another.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/gradora/score_sheet_scenario.h"

namespace {

using test::GradoraScenario;
using test::SheetScenario;
using test::text_at;

constexpr char kBom[] = "\xEF\xBB\xBF";

// The row of the marker "---->", or 0 when there is none.
int marker_row(const GradoraScenario& g) {
  for (int row = 7; row <= 10; ++row) {
    if (text_at(g.screen(), row, 9, 5) == "---->") {
      return row;
    }
  }
  return 0;
}

// Choice 1, then leaving with a save.
void choose_1_and_save(GradoraScenario& g) { g.keys("1\r\x1b\r"); }

// "MODE .PRG" is MODE.PRG to the PC once the blank pads its places, and
// sorts before it; the save must still replace the file start-up read.
TEST(OneNameRule, TheSaveReplacesTheModeFileThatStartUpRead) {
  struct Case {
    const char* read;   // the spelling that holds mode 3
    const char* other;  // another spelling of the same 8.3 name, mode 2
  };
  const Case cases[] = {
      {"MODE.PRG", "MODE .PRG"},
      {"MODE.PRG", "mode.prg"},
      {"Mode.prg", "mode.PRG"},  // no exact spelling: the first in byte order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    GradoraScenario g;
    g.drive_c.write(c.read, "3,\"\"\r\n");
    g.drive_c.write(c.other, "2,\"\"\r\n");
    g.at_next_wait([&] { EXPECT_EQ(marker_row(g), 9); });
    choose_1_and_save(g);
    EXPECT_EQ(g.run(), 0);
    EXPECT_EQ(g.drive_c.read(c.read), "1,\"\"\r\n");
    EXPECT_EQ(g.drive_c.read(c.other), "2,\"\"\r\n");
  }
}

TEST(OneNameRule, AScoreFileOpensByTheSameRule) {
  SheetScenario g;
  g.drive_c.write("1001 .ECG", "OTHER,DOE,JOHN,1001,1,1,7\r\n");
  g.drive_c.write("1001.ECG", "EXACT,DOE,JANE,1001,1,1,7\r\n");
  g.to_sheet("1001");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 4, 30, 5), "EXACT");
}

// The mark is skipped, the file read as without it, and the save writes
// none.
TEST(ByteOrderMark, TheModeFileKeepsItsModeAndIsSavedWithoutTheMark) {
  GradoraScenario g;
  g.drive_c.write("MODE.PRG", std::string(kBom) + "3,\"C:\"\r\n");
  g.at_next_wait([&] {
    EXPECT_EQ(marker_row(g), 9);
    EXPECT_EQ(text_at(g.screen(), 13, 50, 7), "[ = C:]");
  });
  choose_1_and_save(g);
  EXPECT_EQ(g.run(), 0);
  EXPECT_EQ(g.drive_c.read("MODE.PRG"), "1,\"C:\"\r\n");
}

TEST(ByteOrderMark, AScoreFileReadsAsWithoutIt) {
  for (const char* first_field : {"PHYSIOLOGY", "\"PHYSIOLOGY\""}) {
    SCOPED_TRACE(first_field);
    SheetScenario g;
    g.drive_c.write("1001.ECG", std::string(kBom) + first_field + ",DOE,JANE,1001,18,2,4,11\r\n");
    g.to_sheet("1001");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(text_at(g.screen(), 4, 30, 11), "PHYSIOLOGY ");
    EXPECT_EQ(text_at(g.screen(), 17, 26, 8), " 4 , 11 ");
  }
}

// Only a mark at the very start is one; elsewhere it is a character of a
// UTF-8 field, which the PC's screen cannot show.
TEST(ByteOrderMark, OnlyAtTheStart) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", std::string("X,DOE,") + kBom + "JANE,1001,1,1,7\r\n");
  g.to_sheet("1001");
  EXPECT_EQ(g.run(), std::nullopt);
  EXPECT_EQ(text_at(g.screen(), 7, 5, 19), "NAME : DOE, ?JANE  ");
}

// A score file linked to another in the same folder, directly, through a
// chain or through a subfolder, is read like the file it leads to.
TEST(LinksInsideTheDrive, AScoreFileThatIsALinkShowsItsSheet) {
  namespace fs = std::filesystem;
  const std::pair<const char*, const char*> links[] = {
      {"1002.ECG", "1001.ECG"},
      {"1003.ECG", "1002.ECG"},
      {"1004.ECG", "./sub/../1001.ECG"},
      {"1005.ECG", "sub/STUDENT.ECG"},
  };
  for (const auto& tried : links) {
    const std::string id = std::string(tried.first).substr(0, 4);
    SCOPED_TRACE(id);
    SheetScenario g;
    g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
    fs::create_directory(g.drive_c.path() / "sub");
    g.drive_c.write("sub/STUDENT.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
    for (const auto& [link, target] : links) {
      fs::create_symlink(target, g.drive_c.path() / link);
    }
    g.to_exam_selection();
    g.keys(id + "\r");
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(text_at(g.screen(), 7, 5, 16), "NAME : DOE, JANE");
    EXPECT_EQ(text_at(g.screen(), 20, 20, 40), "DO YOU WISH TO PRINT THIS SCORE SHEET ??");
  }
}

TEST(LinksInsideTheDrive, TheListingShowsThem) {
  SheetScenario g;
  g.drive_c.write("1001.ECG", "PHYSIOLOGY,DOE,JANE,1001,18,2,4,11\r\n");
  std::filesystem::create_symlink("1001.ECG", g.drive_c.path() / "1002.ECG");
  std::filesystem::create_symlink("../1001.ECG", g.drive_c.path() / "1003.ECG");
  g.keys("5\r\r");
  g.at_next_wait([&] {
    const std::string listing = g.screen().row_text(3) + g.screen().row_text(4);
    EXPECT_NE(listing.find("1001.ECG"), std::string::npos) << listing;
    EXPECT_NE(listing.find("1002.ECG"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("1003.ECG"), std::string::npos) << listing;
  });
  g.keys("\r");
  EXPECT_EQ(g.run(), std::nullopt);
}

}  // namespace
