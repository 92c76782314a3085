/*
 * Runs the data file against a file system held in memory. Tests either write records and look at
 * the stored bytes, or store bytes and read them back field by field. Output reaches the stored
 * file only when close_all replaces it, so a failure at the close can be provoked and the step
 * tried again. Errors are compared by number through raised_number, which gives 0 when nothing was
 * raised.
 */
#include "console/files/data_file.h"

#include <gtest/gtest.h>

#include "console/error_numbers.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/support/raised_number.h"

namespace {

namespace error = console::error;
using test::raised_number;

class DataFileTest : public ::testing::Test {
 protected:
  // Both folders must exist before a test opens anything: a drive whose folder is gone raises
  // disk_not_ready, which one test brings about by erasing "b".
  DataFileTest() {
    file_system.folders["c"];
    file_system.folders["b"];
  }
  // Looking up with at makes a missing file throw, where the index operator would quietly add an
  // empty one.
  std::string written(const std::string& folder, const std::string& name) {
    return file_system.folders.at(folder).at(name).bytes;
  }
  void put(const std::string& folder, const std::string& name, const std::string& bytes) {
    file_system.folders[folder][name] = {bytes};
  }

  // The order of these members counts: drives is built from file_system and file from drives, so
  // each is declared after the one it needs.
  test::FakeFileSystem file_system;
  console::Drives drives{file_system, console::DriveFolders{"b", "c"}};
  console::DataFile file{drives};
};

// A name without a drive letter lands in folder "c". An empty text still gets its quotes.
TEST_F(DataFileTest, WritesTheModeFileInItsFixedForm) {
  file.open_for_output("B:MODE.PRG");
  file.write_record(1, "B:");
  file.close_all();
  EXPECT_EQ(written("b", "MODE.PRG"), "1,\"B:\"\r\n");

  file.open_for_output("MODE.PRG");
  file.write_record(2, "");
  file.close_all();
  EXPECT_EQ(written("c", "MODE.PRG"), "2,\"\"\r\n");
}

// A fraction below one is written without its leading zero, so 0.5 becomes .5 and -0.25 becomes
// -.25.
TEST_F(DataFileTest, RecordNumbersStandWithoutBlanks) {
  file.open_for_output("N.DAT");
  for (float number : {0.0f, 18.0f, -3.0f, 0.5f, -0.25f, 66.66667f}) {
    file.write_record(number, "T");
  }
  file.close_all();
  EXPECT_EQ(written("c", "N.DAT"),
            "0,\"T\"\r\n18,\"T\"\r\n-3,\"T\"\r\n.5,\"T\"\r\n-.25,\"T\"\r\n"
            "66.66667,\"T\"\r\n");
}

TEST_F(DataFileTest, OutputReplacesTheFileOnlyAtTheClose) {
  put("c", "MODE.PRG", "old");
  file.open_for_output("MODE.PRG");
  file.write_record(3, "C:");
  EXPECT_EQ(written("c", "MODE.PRG"), "old");
  file.close_all();
  EXPECT_EQ(written("c", "MODE.PRG"), "3,\"C:\"\r\n");

  file.open_for_output("MODE.PRG");  // an output without records empties the file
  file.close_all();
  EXPECT_EQ(written("c", "MODE.PRG"), "");
}

TEST_F(DataFileTest, ReadsBackWhatItWrote) {
  file.open_for_output("B:MODE.PRG");
  file.write_record(4, "C:");
  file.close_all();
  // The lower-case name finds the file written in upper case.
  file.open_for_input("b:mode.prg");
  EXPECT_EQ(file.read_number(), 4.0f);
  EXPECT_EQ(file.read_text(), "C:");
  EXPECT_TRUE(file.at_end_of_file());
  EXPECT_EQ(raised_number([&] { file.read_number(); }), error::input_past_end);
  file.close_all();
}

TEST_F(DataFileTest, ReadsPagesUntilTheEndOfTheFile) {
  put("b", "123.ECG", "\"ANATOMY\",\"SMITH\",\"JOHN\",\"123\",18,2\r\n4\r\n11\r\n");
  file.open_for_input("B:123.ECG");
  for (int field = 0; field < 4; ++field) {
    file.read_text();
  }
  EXPECT_EQ(file.read_number(), 18.0f);
  EXPECT_EQ(file.read_number(), 2.0f);
  std::vector<float> pages;
  // The line end after 11 does not count as one more field; otherwise the loop would read again
  // and raise input_past_end.
  while (!file.at_end_of_file()) {
    pages.push_back(file.read_number());
  }
  EXPECT_EQ(pages, (std::vector<float>{4.0f, 11.0f}));
}

// With nothing open each call raises bad_file_number; with the file open in the other direction it
// raises bad_file_mode. The refused calls leave the file open, so the close after them still
// stores an empty OUT.DAT.
TEST_F(DataFileTest, FileOneMustBeOpenTheRightWay) {
  put("c", "IN.DAT", "1,2");
  EXPECT_EQ(raised_number([&] { file.read_number(); }), error::bad_file_number);
  EXPECT_EQ(raised_number([&] { file.read_text(); }), error::bad_file_number);
  EXPECT_EQ(raised_number([&] { file.at_end_of_file(); }), error::bad_file_number);
  EXPECT_EQ(raised_number([&] { file.write_record(1, "X"); }), error::bad_file_number);

  file.open_for_input("IN.DAT");
  EXPECT_EQ(raised_number([&] { file.write_record(1, "X"); }), error::bad_file_mode);
  file.close_all();

  file.open_for_output("OUT.DAT");
  EXPECT_EQ(raised_number([&] { file.read_number(); }), error::bad_file_mode);
  EXPECT_EQ(raised_number([&] { file.read_text(); }), error::bad_file_mode);
  EXPECT_EQ(raised_number([&] { file.at_end_of_file(); }), error::bad_file_mode);
  file.close_all();
  file.close_all();  // closing what is closed does nothing
  EXPECT_EQ(written("c", "OUT.DAT"), "");
}

TEST_F(DataFileTest, AFailedOpenLeavesFileOneClosed) {
  file_system.folders.erase("b");
  EXPECT_EQ(raised_number([&] { file.open_for_input("NONE.DAT"); }), error::file_not_found);
  EXPECT_EQ(raised_number([&] { file.open_for_output("B:MODE.PRG"); }), error::disk_not_ready);
  EXPECT_EQ(raised_number([&] { file.open_for_output("BAD NAME"); }), error::bad_file_name);
  // The number tells that nothing is open: a file left open for output would raise bad_file_mode
  // here.
  EXPECT_EQ(raised_number([&] { file.read_text(); }), error::bad_file_number);
  file.open_for_output("MODE.PRG");
  file.close_all();
  EXPECT_EQ(written("c", "MODE.PRG"), "");
}

TEST_F(DataFileTest, AFailedCloseKeepsTheRecordsForTheNextTry) {
  put("b", "MODE.PRG", "old");
  file.open_for_output("B:MODE.PRG");
  file.write_record(2, "B:");
  // The failure strikes one replace only. The first close raises and leaves the old bytes, the
  // second stores the record kept from before, and after that file one is closed.
  file_system.fail(test::FakeFileSystem::Call::replace, error::disk_full);
  EXPECT_EQ(raised_number([&] { file.close_all(); }), error::disk_full);
  EXPECT_EQ(written("b", "MODE.PRG"), "old");
  file.close_all();
  EXPECT_EQ(written("b", "MODE.PRG"), "2,\"B:\"\r\n");
  EXPECT_EQ(raised_number([&] { file.write_record(1, "X"); }), error::bad_file_number);
}

TEST_F(DataFileTest, AnOpenDropsWhatFileOneHeld) {
  put("c", "IN.DAT", "1,2");
  file.open_for_output("OUT.DAT");
  file.write_record(1, "DROPPED");
  file.open_for_input("IN.DAT");
  EXPECT_EQ(file.read_number(), 1.0f);
  file.open_for_output("OUT.DAT");
  // No close came before this open, yet the input is gone: the read meets a file open for output.
  EXPECT_EQ(raised_number([&] { file.read_number(); }), error::bad_file_mode);
  file.write_record(2, "KEPT");
  file.close_all();
  EXPECT_EQ(written("c", "OUT.DAT"), "2,\"KEPT\"\r\n");
}

TEST_F(DataFileTest, AWholeSaveStepCanBeTriedAgainAfterAFailedClose) {
  file_system.fail(test::FakeFileSystem::Call::replace, error::permission_denied);
  int attempts = 0;
  // The second pass opens the file again, which drops the record held since the failed close, so
  // the record stands in the file once and not twice. The count also rises after the pass that
  // succeeds, hence 2, and the limit of 3 keeps a lasting failure from looping forever.
  for (bool saved = false; !saved && attempts < 3; ++attempts) {
    file.open_for_output("B:MODE.PRG");
    file.write_record(1, "B:");
    saved = raised_number([&] { file.close_all(); }) == 0;
  }
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(written("b", "MODE.PRG"), "1,\"B:\"\r\n");
}

}  // namespace
