#include "console/host/spawned_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "console/console_error.h"
#include "tests/console/host/signal_during_wait.h"
#include "tests/fakes/test_console.h"

namespace {

// A stand-in helper that records its arguments and input, says something
// on its error output and ends with the status its control file holds.
struct FakeHelper {
  FakeHelper() {
    folder.write("helper",
                 "#!/bin/sh\n"
                 "echo \"$@\" >> \"$0.args\"\n"
                 "cat > \"$0.input\"\n"
                 "echo 'the queue said no' >&2\n"
                 "exit $(cat \"$0.status\")\n");
    ::chmod(path().c_str(), 0755);
    ends_with(0);
  }
  std::string path() const { return (folder.path() / "helper").string(); }
  void ends_with(int status) const { folder.write("helper.status", std::to_string(status)); }

  test::TempFolder folder;
};

int raised_number(auto&& action, std::string* message = nullptr) {
  try {
    action();
  } catch (const console::ConsoleError& e) {
    if (message != nullptr) {
      *message = e.what();
    }
    return e.number();
  }
  return 0;
}

TEST(SpawnedPrinter, HandsTheSheetTheDestinationAndTheTitleToTheHelper) {
  FakeHelper helper;
  console::SpawnedPrinter printer(helper.path(), {"LASER", "A4"});
  printer.set_job_title("1002 DOE, JANE");
  printer.submit("LINE 1\nLINE 2\n");
  EXPECT_EQ(helper.folder.read("helper.args"), "submit LASER A4 1002 DOE, JANE\n");
  EXPECT_EQ(helper.folder.read("helper.input"), "LINE 1\nLINE 2\n");
}

// The title is one word of the helper's command line, whatever it holds.
TEST(SpawnedPrinter, TheTitleIsOneArgumentOfTheHelper) {
  FakeHelper helper;
  helper.folder.write("helper",
                      "#!/bin/sh\n"
                      "printf '%s|' \"$#\" \"$@\" > \"$0.args\"\n"
                      "cat > /dev/null\n");
  console::SpawnedPrinter printer(helper.path(), {"", ""});
  printer.submit("A\n");
  EXPECT_EQ(helper.folder.read("helper.args"), "4|submit||||");
  printer.set_job_title("1003 O'HARA; $(rm -rf /) \"X\"");
  printer.submit("A\n");
  EXPECT_EQ(helper.folder.read("helper.args"), "4|submit|||1003 O'HARA; $(rm -rf /) \"X\"|");
}

TEST(SpawnedPrinter, TheHelpersStatusIsThePrintersError) {
  const std::pair<int, int> cases[] = {{0, 0}, {24, 24}, {25, 25}, {27, 27}, {1, 25}, {139, 25}};
  for (const auto& [status, number] : cases) {
    FakeHelper helper;
    helper.ends_with(status);
    console::SpawnedPrinter printer(helper.path(), {"", ""});
    std::string message;
    EXPECT_EQ(raised_number([&] { printer.check_ready(); }, &message), number) << status;
    if (number != 0) {
      EXPECT_NE(message.find("the queue said no"), std::string::npos) << message;
    }
  }
}

TEST(SpawnedPrinter, AReadyPrinterIsNotAskedAgainAtOnceButANotReadyOneIs) {
  FakeHelper helper;
  console::SpawnedPrinter printer(helper.path(), {"Q", ""});
  printer.check_ready();
  printer.check_ready();
  EXPECT_EQ(helper.folder.read("helper.args"), "check Q \n");
  helper.ends_with(25);
  console::SpawnedPrinter failing(helper.path(), {"Q", ""});
  EXPECT_EQ(raised_number([&] { failing.check_ready(); }), 25);
  helper.ends_with(0);
  failing.check_ready();  // asked afresh after the refusal
  EXPECT_EQ(helper.folder.read("helper.args"), "check Q \ncheck Q \ncheck Q \n");
}

TEST(SpawnedPrinter, AMissingHelperIsAPrinterNotReady) {
  console::SpawnedPrinter printer("/nonexistent/veltracor-print", {"", ""});
  EXPECT_EQ(raised_number([&] { printer.submit("X\n"); }), 25);
}

// A helper that takes its time: Ctrl-C or a hang-up while gradora waits for
// it ends the wait at once (and the helper), so that the program can end;
// a window resize does not.
TEST(SpawnedPrinter, ASignalThatEndsTheProgramEndsTheWaitForTheHelper) {
  FakeHelper helper;
  helper.folder.write("helper", "#!/bin/sh\nsleep \"$(cat \"$0.status\")\"\n");
  struct Case {
    int signal_number;
    const char* helper_seconds;
    int number;
    std::chrono::milliseconds at_most;
  };
  const Case cases[] = {
      {SIGINT, "5", 25, std::chrono::milliseconds(1000)},
      {SIGHUP, "5", 25, std::chrono::milliseconds(1000)},
      {SIGWINCH, "0.6", 0, std::chrono::milliseconds(3000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal_number);
    helper.folder.write("helper.status", c.helper_seconds);
    console::SpawnedPrinter printer(helper.path(), {"Q", ""});
    const auto started = std::chrono::steady_clock::now();
    int number = 0;
    {
      const test::SignalDuringWait signal(c.signal_number, std::chrono::milliseconds(200));
      number = raised_number([&] { printer.check_ready(); });
    }
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(number, c.number);
    EXPECT_LT(took, c.at_most);
    if (c.number == 0) {
      EXPECT_GE(took, std::chrono::milliseconds(600));  // the helper's own time
    }
  }
}

}  // namespace
