// Bytes a run sets aside in a temporary file (the notes it tells at its
// end, the class list's rows): they come back whole and in order however
// they were written, from wherever they are read, leave no file behind,
// and stay whole where the file cannot take them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "gradora_class/held_back_notes.h"
#include "gradora_class/set_aside_bytes.h"
#include "tests/fakes/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Many lines, some long, as the roster's notes are; `lines` of them.
std::string notes_text(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += "gradora: C:" + std::to_string(100000 + i) + ".ECG: I.D. " + std::to_string(i) +
            " is not in the roster" + std::string(static_cast<std::size_t>(i % 300), '.') + "\n";
  }
  return text;
}

// The text written line by line, and told back.
std::string held_and_told(const std::string& text) {
  gradora::HeldBackNotes notes(gradora::set_aside_in_a_temporary_file());
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    notes.stream() << line << '\n';
  }
  std::ostringstream told;
  notes.tell(told);
  return told.str();
}

// Whether the text set aside line by line reads back the same from every
// place, in pieces that cross the lines and the file's end.
bool reads_back_anywhere(const std::string& text) {
  const auto bytes = gradora::set_aside_in_a_temporary_file();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (bytes->append(line + "\n") + line.size() + 1 != bytes->size()) {
      return false;
    }
  }
  for (std::size_t at = 0; at < text.size(); at += 777) {
    const std::size_t length = std::min<std::size_t>(1000, text.size() - at);
    if (bytes->read(at, length) != text.substr(at, length)) {
      return false;
    }
  }
  return bytes->size() == text.size();
}

class HeldBackNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* before = std::getenv("TMPDIR");
    saved_ = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  test::TempFolder tmp;
  std::optional<std::string> saved_;
};

TEST_F(HeldBackNotes, ComeBackWholeInOrderAndLeaveNoFile) {
  const std::string text = notes_text(20000);
  EXPECT_EQ(held_and_told(text), text);
  EXPECT_TRUE(reads_back_anywhere(text));
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(HeldBackNotes, WithoutATemporaryFolderAreHeldInMemory) {
  ::setenv("TMPDIR", (tmp.path() / "missing").c_str(), 1);
  const std::string text = notes_text(100);
  EXPECT_EQ(held_and_told(text), text);
  EXPECT_TRUE(reads_back_anywhere(text));
}

// A file limit stands in for a full disk: past it each write fails, and
// what the file did not take is kept in memory. In a child, which alone
// gets the limit.
TEST_F(HeldBackNotes, WhatAFullFileCannotTakeIsKeptInMemory) {
  const std::string text = notes_text(2000);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    _exit(held_and_told(text) == text && reads_back_anywhere(text) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_GT(text.size(), 64u * 1024);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
