#include "console/host/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "tests/console/host/signal_during_wait.h"

namespace {

using namespace std::chrono_literals;
using console::ChildProcess;
using How = ChildProcess::Ending::How;

ChildProcess shell(const std::string& script) {
  std::optional<ChildProcess> child = ChildProcess::spawn({"/bin/sh", "-c", script});
  EXPECT_TRUE(child.has_value());
  return std::move(*child);
}

TEST(ChildProcess, EndingsAsTheChildEnds) {
  struct Case {
    const char* script;
    std::string input;
    How how;
    int exit_status;
    const char* error_output;
    const char* output = "";
  };
  const Case cases[] = {
      {"exit 0", "", How::exited, 0, ""},
      {"echo 'no paper' >&2; exit 27", "", How::exited, 27, "no paper"},
      {"tr a-z A-Z >&2", "sheet\n", How::exited, 0, "SHEET"},
      // Stops reading at once: the rest of a long input is not its concern.
      {"exec 0<&-; echo gone >&2; exit 3", std::string(1 << 20, 'x'), How::exited, 3, "gone"},
      {"kill -9 $$", "", How::killed_by_signal, 0, ""},
      {"echo said >&2; sleep 5", "", How::out_of_time, 0, "said"},
      // Closing its error output is no end: the limit still holds.
      {"exec 2>&-; sleep 5", "", How::out_of_time, 0, ""},
      {"exec 2>&- 1>&-; sleep 5", "", How::out_of_time, 0, ""},
      // Its answer and its complaint apart, in whichever order they come.
      {"echo name.pdf; echo warned >&2", "", How::exited, 0, "warned", "name.pdf\n"},
      {"echo warned >&2; exec 2>&-; sleep 0.1; echo late", "", How::exited, 0, "warned", "late\n"},
      {"tr a-z A-Z; echo no >&2; exit 61", "sheet", How::exited, 61, "no", "SHEET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ChildProcess child = shell(c.script);
    child.send_input(c.input);
    const auto start = std::chrono::steady_clock::now();
    const ChildProcess::Ending ending = child.wait(500ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(ending.how, c.how);
    EXPECT_EQ(ending.exit_status, c.exit_status);
    EXPECT_EQ(ending.error_output, c.error_output);
    EXPECT_EQ(ending.output, c.output);
  }
}

// Input in parts for a child that reads as it goes: a part goes through
// while the child takes it, a child that takes nothing stalls the sender
// only for its limit, and one that has gone takes nothing.
TEST(ChildProcess, InputInPartsWaitsOnlyForAChildThatTakesIt) {
  using Sent = ChildProcess::Sent;
  const std::string big(4 << 20, 'x');  // more than any socket holds
  {
    ChildProcess reader = shell("wc -c >&2");
    EXPECT_EQ(reader.send_part("abc", 1s), Sent::all);
    EXPECT_EQ(reader.send_part(big, 10s), Sent::all);
    reader.close_input();
    const ChildProcess::Ending ending = reader.wait(10s);
    EXPECT_EQ(ending.error_output, std::to_string(big.size() + 3));
  }
  {
    ChildProcess sleeper = shell("sleep 5");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sleeper.send_part(big, 300ms), Sent::stalled);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 3s);
  }
  {
    ChildProcess quitter = shell("exec 0<&-; exit 25");
    EXPECT_EQ(quitter.send_part(big, 10s), Sent::not_taken);
    EXPECT_EQ(quitter.wait(10s).exit_status, 25);
  }
}

TEST(ChildProcess, AProgramThatCannotStartIsNoChild) {
  EXPECT_FALSE(ChildProcess::spawn({"/nonexistent/helper"}).has_value());
  EXPECT_FALSE(ChildProcess::spawn({}).has_value());
}

// Ctrl-C ends the wait at once and the child with it; a window resize
// does not cut it short.
TEST(ChildProcess, OnlyASignalThatEndsTheProgramInterruptsTheWait) {
  {
    ChildProcess child = shell("sleep 5");
    const auto start = std::chrono::steady_clock::now();
    const test::SignalDuringWait signal(SIGINT, 200ms);
    EXPECT_EQ(child.wait(10s).how, How::interrupted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
  ChildProcess child = shell("sleep 0.5; exit 4");
  const test::SignalDuringWait signal(SIGWINCH, 100ms);
  const ChildProcess::Ending ending = child.wait(10s);
  EXPECT_EQ(ending.how, How::exited);
  EXPECT_EQ(ending.exit_status, 4);
}

}  // namespace
