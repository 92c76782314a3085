/*
 * Checks how the running process is replaced by another program found by its bare name. The
 * failures are tested in this process, since replace_with raises an error and leaves the process
 * as it was; the one success runs in a forked child, because a successful exec does not return.
 * The fixture gives each test its own current directory, the first place searched.
 */
#include "console/host/exec_program_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/console_error.h"

namespace {

namespace fs = std::filesystem;

// Runs the program in a folder of its own as the current directory.
class ExecProgramRunnerTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time out of each other's
  // folders.
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("exec_runner_" + std::to_string(getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }
  // The old directory comes back first, so that the process does not stay in a folder that has
  // been removed.
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  void write_program(const std::string& name, const std::string& text, fs::perms perms) {
    // The unnamed stream closes at the end of this statement. Linux refuses to execute a file that
    // is still open for writing.
    std::ofstream(folder_ / name) << text;
    fs::permissions(folder_ / name, perms);
  }
  // The number replace_with raised, or 0.
  static int error_of(const std::string& name) {
    try {
      console::ExecProgramRunner().replace_with(name);
    } catch (const console::ConsoleError& e) {
      return e.number();
    }
    // Reached only if replace_with returned without raising anything.
    return 0;
  }

  fs::path folder_;
  fs::path previous_;
};

TEST_F(ExecProgramRunnerTest, AMissingProgramRaises53NamingWhereItLooked) {
  EXPECT_EQ(error_of("NOSUCHPROG"), 53);
  try {
    console::ExecProgramRunner().replace_with("NOSUCHPROG");
  } catch (const console::ConsoleError& e) {
    const std::string beside_this = fs::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(e.detail(), "not found in " + folder_.string() + " or " + beside_this);
  }
}

TEST_F(ExecProgramRunnerTest, ANameWithAPathRaises64) {
  // Only a bare name is accepted: a slash, an empty name and the two dot names are refused before
  // any search, even for /bin/true, which could run.
  for (const char* name : {"", "../ECG", "/bin/true", ".", ".."}) {
    EXPECT_EQ(error_of(name), 64) << name;
  }
}

// The number, and in the detail the system's reason, which is all a
// teacher has to go on.
TEST_F(ExecProgramRunnerTest, AProgramThatCannotRunRaisesItsNumberAndSaysWhy) {
  struct Case {
    const char* text;
    fs::perms perms;
    int number;
    const char* detail;
  };
  // Without the execute bit the system refuses permission. With it, the text has neither a binary
  // header nor a #! line, so the format is refused; no shell is tried as a fallback.
  const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
  // clang-format off
  const Case cases[] = {
      {"not a program\n", rw,                         70, "cannot start ./ECG: Permission denied"},
      {"echo a script\n", rw | fs::perms::owner_exec, 57, "cannot start ./ECG: Exec format error"},
  };
  // clang-format on
  for (const Case& c : cases) {
    write_program("ECG", c.text, c.perms);
    try {
      console::ExecProgramRunner().replace_with("ECG");
      ADD_FAILURE() << "started " << c.text;
    } catch (const console::ConsoleError& e) {
      EXPECT_EQ(e.number(), c.number) << c.text;
      EXPECT_EQ(e.detail(), c.detail);
    }
  }
}

TEST_F(ExecProgramRunnerTest, TheProgramOfTheCurrentDirectoryReplacesTheProcess) {
  write_program("ECG", "#!/bin/sh\nexit 42\n", fs::perms::owner_all);
  // Set by the callback handed to the runner. After the fork the child has its own copy of this
  // variable, so the parent's stays false.
  bool prepared = false;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    console::ExecProgramRunner runner([&] { prepared = true; });
    try {
      runner.replace_with("ECG");
    } catch (...) {
    }
    // _exit leaves the child at once, without running the rest of the test program a second time.
    // 99 differs from the script's 42, so the two endings cannot be confused.
    _exit(99);  // only when exec failed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42);
  EXPECT_FALSE(prepared);  // that happened in the child only
}

TEST(ExecProgramRunner, LooksInTheCurrentDirectoryThenBesideTheRunningProgram) {
  const std::vector<std::string> paths = console::ExecProgramRunner::candidate_paths("ECG");
  ASSERT_EQ(paths.size(), 2u);
  // The ./ keeps the path explicit, so that it names the current directory's file and is not
  // looked up in PATH.
  EXPECT_EQ(paths[0], "./ECG");
  EXPECT_EQ(paths[1], (fs::read_symlink("/proc/self/exe").parent_path() / "ECG").string());
}

}  // namespace
