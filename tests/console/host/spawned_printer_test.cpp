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

// One mapping for every request: the status is the error number, 100 a
// printer not ready because none is set up, any other status 25.
TEST(SpawnedPrinter, TheHelpersStatusIsThePrintersError) {
  using console::ErrorCause;
  const struct {
    int status;
    int number;
    ErrorCause cause;
  } cases[] = {{0, 0, ErrorCause::unspecified},   {24, 24, ErrorCause::unspecified},
               {25, 25, ErrorCause::unspecified}, {27, 27, ErrorCause::unspecified},
               {61, 61, ErrorCause::unspecified}, {100, 25, ErrorCause::nothing_set_up},
               {1, 25, ErrorCause::unspecified},  {68, 25, ErrorCause::unspecified},
               {139, 25, ErrorCause::unspecified}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    FakeHelper helper;
    helper.ends_with(c.status);
    for (const bool submitting : {false, true}) {
      console::SpawnedPrinter printer(helper.path(), {"", ""});
      try {
        submitting ? static_cast<void>(printer.submit("A\n")) : printer.check_ready();
        EXPECT_EQ(c.number, 0);
      } catch (const console::ConsoleError& e) {
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.cause(), c.cause);
        EXPECT_EQ(e.detail(), "the queue said no");
      }
    }
  }
}

// A PDF folder's helper names the file it made, and the printer says so;
// paper has nothing to tell.
TEST(SpawnedPrinter, WhatTheHelperAnswersIsWhereTheSheetWent) {
  FakeHelper helper;
  helper.folder.write("helper",
                      "#!/bin/sh\n"
                      "cat > /dev/null\n"
                      "cat \"$0.answer\"\n");
  const std::pair<const char*, const char*> cases[] = {
      {"1002-DOE-JANE.pdf\n", "1002-DOE-JANE.pdf"}, {"", ""}, {"a b.pdf", "a b.pdf"}};
  for (const auto& [answer, saved_as] : cases) {
    helper.folder.write("helper.answer", answer);
    console::SpawnedPrinter printer(helper.path(), {"--pdf", "/tmp"});
    EXPECT_EQ(printer.submit("A\n").saved_as, saved_as);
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
