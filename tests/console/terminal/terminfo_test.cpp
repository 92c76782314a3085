/*
 * Checks the loading of terminfo entries and the lookups that answer from them. The loaded entry
 * is state shared by the whole process: the lookups name no terminal and use the entry of the last
 * successful load. Each test therefore loads what it needs first, and tells by the answers which
 * entry is in force.
 */
#include "console/terminal/terminfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace console::terminal {
namespace {

TEST(Terminfo, ALoadReplacesTheEntryAndAFailedOneKeepsIt) {
  ASSERT_EQ(load_terminfo("linux", -1), TerminfoLoad::loaded);
  // The two entries clear the screen differently, J here and 2J for xterm-256color, so this text
  // shows which one is loaded.
  EXPECT_EQ(terminfo_text("clear"), "\x1b[H\x1b[J");
  ASSERT_EQ(load_terminfo("xterm-256color", -1), TerminfoLoad::loaded);
  EXPECT_EQ(terminfo_text("clear"), "\x1b[H\x1b[2J");
  EXPECT_EQ(terminfo_number("colors"), 256);
  EXPECT_EQ(load_terminfo("no-such-terminal-x", -1), TerminfoLoad::unknown_type);
  EXPECT_EQ(terminfo_text("clear"), "\x1b[H\x1b[2J");
  EXPECT_EQ(terminfo_text("setaf", 1), "\x1b[31m");
  EXPECT_TRUE(terminfo_flag("bce"));
}

// A compiled entry of one hard-copy terminal, which libtinfo reads and then
// refuses: "hcx|a hard-copy terminal, hc,".
constexpr unsigned char hard_copy_entry[] = {
    0x1a, 0x01, 0x19, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x68, 0x63, 0x78, 0x7c,
    0x61, 0x20, 0x68, 0x61, 0x72, 0x64, 0x2d, 0x63, 0x6f, 0x70, 0x79, 0x20, 0x74, 0x65, 0x72, 0x6d,
    0x69, 0x6e, 0x61, 0x6c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};

TEST(Terminfo, AnEntryRefusedAfterReadingKeepsTheOneBefore) {
  std::string folder = testing::TempDir() + "terminfo-XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  // A terminfo folder keeps its entries in subfolders named by their first letter, so hcx has to
  // lie under h.
  ASSERT_EQ(mkdir((folder + "/h").c_str(), 0700), 0);
  {
    // The inner block closes the file, so the whole entry is written out before the load reads it.
    std::ofstream entry(folder + "/h/hcx", std::ios::binary);
    entry.write(reinterpret_cast<const char*>(hard_copy_entry), sizeof hard_copy_entry);
    ASSERT_TRUE(entry.good());
  }
  ASSERT_EQ(load_terminfo("linux", -1), TerminfoLoad::loaded);
  // Kept as a copy, since the pointer from getenv may no longer hold the old value after setenv.
  std::optional<std::string> terminfo_before;
  if (const char* before = std::getenv("TERMINFO")) {
    terminfo_before = before;
  }
  setenv("TERMINFO", folder.c_str(), 1);
  // An EXPECT and not an ASSERT: a failure must not return before TERMINFO is put back for the
  // tests that follow.
  EXPECT_EQ(load_terminfo("hcx", -1), TerminfoLoad::unknown_type);
  if (terminfo_before) {
    setenv("TERMINFO", terminfo_before->c_str(), 1);
  } else {
    unsetenv("TERMINFO");
  }
  EXPECT_EQ(terminfo_text("clear"), "\x1b[H\x1b[J");
  EXPECT_EQ(terminfo_text("cup", 2, 4), "\x1b[3;5H");
  // rmdir removes only empty folders, hence the file first, then the inner folder, then the outer.
  std::remove((folder + "/h/hcx").c_str());
  rmdir((folder + "/h").c_str());
  rmdir(folder.c_str());
}

TEST(Terminfo, AfterUnloadingNothingIsFound) {
  ASSERT_EQ(load_terminfo("xterm-256color", -1), TerminfoLoad::loaded);
  unload_terminfo();
  EXPECT_EQ(terminfo_text("clear"), "");
  EXPECT_EQ(terminfo_text("cup", 0, 0), "");
  // With no entry a number is -1, which a count of 0 could not be mistaken for.
  EXPECT_EQ(terminfo_number("colors"), -1);
  EXPECT_FALSE(terminfo_flag("bce"));
  unload_terminfo();  // with nothing loaded, nothing to free
  ASSERT_EQ(load_terminfo("linux", -1), TerminfoLoad::loaded);
  EXPECT_EQ(terminfo_text("cup", 2, 4), "\x1b[3;5H");
}

}  // namespace
}  // namespace console::terminal
