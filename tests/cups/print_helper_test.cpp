// The real print helper, started as gradora starts it, against schedulers
// that are not there or do not answer: what it says arrives as number and
// detail, and no wait for a silent scheduler outlasts its time limit.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/host/file_descriptor.h"
#include "console/host/print_helper.h"
#include "console/host/spawned_printer.h"
#include "tests/fakes/temp_folder.h"

namespace {

using namespace std::chrono_literals;

// A scheduler's socket that takes connections into its backlog and never
// reads or answers: a hung cupsd, or a port forwarded to nothing.
class SilentScheduler {
 public:
  SilentScheduler() : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path().c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(socket_.get(), 64), 0);
  }
  std::string path() const { return (folder_.path() / "cups.sock").string(); }

 private:
  test::TempFolder folder_;
  console::FileDescriptor socket_;
};

class PrintHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (console::print_helper_path().empty()) {
      GTEST_SKIP() << "veltracor-print is not beside the test";
    }
  }
  void TearDown() override { ::unsetenv("CUPS_SERVER"); }

  struct Outcome {
    int number = 0;
    std::string detail;
    console::ErrorCause cause = console::ErrorCause::unspecified;
    std::chrono::milliseconds took{};
  };

  template <typename Action>
  static Outcome outcome_of(Action&& action) {
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    try {
      action();
    } catch (const console::ConsoleError& e) {
      outcome.number = e.number();
      outcome.detail = e.detail();
      outcome.cause = e.cause();
    }
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    return outcome;
  }

  static console::SpawnedPrinter helper_for(const std::string& queue) {
    return console::SpawnedPrinter(console::print_helper_path(), {queue, ""});
  }
};

// No print server at all is a printer that is not ready because none is
// set up, for a named queue and the default alike, whether nothing is at
// the server's socket or nothing listens on it; the detail is the helper's
// own words, not an exception's text with the error number folded into it.
TEST_F(PrintHelperTest, AMissingSchedulerIs25NothingSetUpWithTheHelpersDetail) {
  test::TempFolder nowhere;
  const std::string refusing = (nowhere.path() / "closed.sock").string();
  {
    // A socket left behind by a server that has gone: connections refused.
    const console::FileDescriptor gone(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, refusing.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(gone.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  for (const std::string& server : {(nowhere.path() / "no.sock").string(), refusing}) {
    ::setenv("CUPS_SERVER", server.c_str(), 1);
    for (const std::string queue : {"foo", ""}) {
      SCOPED_TRACE(server + " queue \"" + queue + "\"");
      console::SpawnedPrinter printer = helper_for(queue);
      for (const Outcome& outcome : {outcome_of([&] { printer.check_ready(); }),
                                     outcome_of([&] { printer.submit("A\n"); })}) {
        EXPECT_EQ(outcome.number, console::error::device_fault);
        EXPECT_EQ(outcome.cause, console::ErrorCause::nothing_set_up);
        EXPECT_TRUE(outcome.detail.starts_with("there is no print server at ")) << outcome.detail;
        EXPECT_EQ(outcome.detail.find("console error"), std::string::npos) << outcome.detail;
      }
    }
  }
}

// Each request to the scheduler gives up after at most 5 s, for the check,
// for the job and for a destination that would have to be looked up.
TEST_F(PrintHelperTest, ASchedulerThatNeverAnswersIs24WithinTheTimeLimit) {
  SilentScheduler scheduler;
  ::setenv("CUPS_SERVER", scheduler.path().c_str(), 1);
  for (const std::string queue : {"foo", ""}) {
    SCOPED_TRACE("queue \"" + queue + "\"");
    console::SpawnedPrinter printer = helper_for(queue);
    const Outcome checked = outcome_of([&] { printer.check_ready(); });
    EXPECT_EQ(checked.number, console::error::device_timeout) << checked.detail;
    EXPECT_EQ(checked.cause, console::ErrorCause::unspecified);
    EXPECT_NE(checked.detail.find("does not answer"), std::string::npos) << checked.detail;
    EXPECT_LE(checked.took, 5500ms);
    const Outcome submitted = outcome_of([&] { printer.submit("A\n"); });
    EXPECT_EQ(submitted.number, console::error::device_timeout) << submitted.detail;
    EXPECT_LE(submitted.took, 5500ms);
  }
}

}  // namespace
