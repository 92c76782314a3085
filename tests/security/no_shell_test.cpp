// Nothing runs a shell: program start and every printer port are run with
// a recorder in the place of every shell on PATH and, as root in a mount
// namespace of its own, over the system's own /bin/sh and bash too, so
// that system() and popen() would be caught as well.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "console/console_error.h"
#include "console/host/exec_program_runner.h"
#include "console/host/printer_from_settings.h"
#include "tests/fakes/test_console.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCouldNotStart = 3;

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PATH of recorders named like the shells, and a log they write to.
struct Trap {
  Trap() {
    fs::create_directory(folder.path() / "bin");
    for (const char* shell : {"sh", "bash", "dash", "zsh", "ksh", "csh", "env", "lp", "lpr"}) {
      fs::create_symlink(RUN_RECORDER, folder.path() / "bin" / shell);
    }
  }
  std::string log() const { return bytes_of(folder.path() / "runs.log"); }

  // Runs `body` in a child with the trapped PATH; returns its exit status.
  int run_in_child(const std::function<void()>& body) const {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("PATH", (folder.path() / "bin").c_str(), 1);
      ::setenv("SHELL", (folder.path() / "bin" / "sh").c_str(), 1);
      ::setenv("VELTRACOR_RUN_LOG", (folder.path() / "runs.log").c_str(), 1);
      body();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  test::TempFolder folder;
};

bool system_shells_trapped = false;

// The trap itself: a shell looked up on PATH, and with the system's shells
// trapped also the one system() starts, is written down.
TEST(NoShell, TheTrapCatchesAShell) {
  Trap trap;
  EXPECT_EQ(trap.run_in_child([] {
    if (system_shells_trapped) {
      // Its status is the shell's, which the trap replaced; the log tells.
      [[maybe_unused]] const int status = std::system("exit 1");
    }
    ::execlp("sh", "sh", "-c", "exit 1", static_cast<char*>(nullptr));
  }),
            0);
  EXPECT_EQ(trap.log(), system_shells_trapped ? "sh\nsh\n" : "sh\n");
}

TEST(NoShell, TheNextProgramIsStartedDirectly) {
  Trap trap;
  test::TempFolder programs;
  fs::copy_file(RUN_RECORDER, programs.path() / "ECG");
  const int status = trap.run_in_child([&] {
    if (::chdir(programs.path().c_str()) != 0) {
      ::_exit(kCouldNotStart);
    }
    try {
      console::ExecProgramRunner().replace_with("ECG");
    } catch (const console::ConsoleError&) {
    }
    ::_exit(kCouldNotStart);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(trap.log(), "./ECG\n");  // the program itself, and nothing before it
}

TEST(NoShell, NoPrinterPortRunsAShell) {
  Trap trap;
  const std::string printed = (trap.folder.path() / "printed").string();
  const std::string device = (trap.folder.path() / "lp0").string();
  std::ofstream(device).flush();
  for (const std::string& setting :
       {"file:" + printed, "device:" + device, std::string("NOSUCHQUEUE"), std::string()}) {
    SCOPED_TRACE("VELTRACOR_PRINTER=" + setting);
    const int status = trap.run_in_child([&] {
      ::setenv("VELTRACOR_PRINTER", setting.c_str(), 1);
      ::setenv("CUPS_SERVER", (trap.folder.path() / "no-scheduler").c_str(), 1);
      try {
        auto printer = console::printer_from_settings();
        printer->check_ready();
        printer->submit("SHEET\n");
      } catch (const console::ConsoleError&) {
        // No scheduler: refused, which is fine; what it ran is the point.
      }
    });
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(trap.log(), "");
  EXPECT_EQ(bytes_of(printed), "SHEET\n");
  EXPECT_EQ(bytes_of(device), "SHEET\r\n");  // a printer device takes CR LF
}

// Puts the recorder over the system's shells, seen only by this process.
bool trap_system_shells() {
  if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
      ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return false;
  }
  for (const char* shell : {"/bin/sh", "/bin/bash"}) {
    std::error_code ec;
    const fs::path real = fs::canonical(shell, ec);
    if (!ec && ::mount(RUN_RECORDER, real.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  system_shells_trapped = trap_system_shells();
  std::printf(system_shells_trapped ? "/bin/sh and bash are recorders too\n"
                                    : "only PATH is trapped (not root, or no mount namespace)\n");
  return RUN_ALL_TESTS();
}
