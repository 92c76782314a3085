// The notes a run tells at its end, held in a temporary file: they come
// back whole and in order however they were written, leave no file behind,
// and stay whole where the file cannot take them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "gradora_class/standard_streams.h"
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
  const auto notes = gradora::notes_in_a_temporary_file();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    notes->stream() << line << '\n';
  }
  std::ostringstream told;
  notes->tell(told);
  return told.str();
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
  EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(HeldBackNotes, WithoutATemporaryFolderAreHeldInMemory) {
  ::setenv("TMPDIR", (tmp.path() / "missing").c_str(), 1);
  const std::string text = notes_text(100);
  EXPECT_EQ(held_and_told(text), text);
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
    _exit(held_and_told(text) == text ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_GT(text.size(), 64u * 1024);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
