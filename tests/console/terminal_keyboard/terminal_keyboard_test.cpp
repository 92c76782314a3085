// The terminal keyboard port over a pipe standing in for the terminal:
// the escape delay, a flush that drops a pending Esc (also through the
// Console), and a wait stopped from another thread.
#include "console/terminal_keyboard/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <string>
#include <string_view>
#include <thread>

#include "console/console.h"
#include "console/program_end.h"
#include "tests/fakes/test_console.h"

namespace console::terminal {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A pipe for the key bytes and the keyboard reading its end.
struct PipeKeyboard {
  explicit PipeKeyboard(int escape_delay_ms = 25) {
    EXPECT_EQ(pipe(fds), 0);
    keyboard.emplace(fds[0], relay, escape_delay_ms, [] {});
  }
  ~PipeKeyboard() {
    keyboard.reset();
    close(fds[0]);
    close(fds[1]);
  }
  void type(std::string_view bytes) const {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::deque<Key> wait(int timeout_ms) {
    std::deque<Key> keys;
    keyboard->wait_for_keys(keys, timeout_ms);
    return keys;
  }

  int fds[2] = {-1, -1};
  SignalRelay relay;
  std::optional<TerminalKeyboard> keyboard;
};

TEST(TerminalKeyboard, ALoneEscIsAKeyOnceTheEscapeDelayHasPassed) {
  PipeKeyboard t(100);
  t.type("\x1b");
  const auto typed = Clock::now();
  EXPECT_TRUE(t.wait(50).empty());
  EXPECT_EQ(t.wait(1000), std::deque<Key>{ordinary_key(key::escape)});
  EXPECT_GE(Clock::now() - typed, milliseconds(100));
  EXPECT_LT(Clock::now() - typed, milliseconds(900));
}

// "5", Enter and Esc in one burst: the Esc is still pending in the escape
// delay when the prompt after Enter flushes the keyboard.
TEST(TerminalKeyboard, AFlushDropsAPendingEsc) {
  PipeKeyboard t;
  t.type("5\r\x1b");
  EXPECT_EQ(t.wait(0), (std::deque<Key>{"5", "\r"}));
  t.keyboard->drop_pending();
  EXPECT_TRUE(t.wait(200).empty());
  t.type("\x1b");  // an Esc typed after the flush counts
  EXPECT_EQ(t.wait(1000), std::deque<Key>{ordinary_key(key::escape)});
}

TEST(TerminalKeyboard, TheConsolesFlushDropsAPendingEscAndTheRestOfASequence) {
  for (const std::string_view burst : {"5\r\x1b", "5\r\x1b["}) {
    PipeKeyboard t;
    test::TestConsole fakes;
    fakes.use_keyboard(*t.keyboard);
    fakes.use_folders(DriveFolders{});
    Console& c = *fakes.console;
    t.type(burst);
    EXPECT_EQ(c.next_key(), "5");
    EXPECT_EQ(c.next_key(), "\r");
    c.flush_keyboard();
    if (burst.ends_with('[')) {
      t.type("B");  // the rest of Down arrives after the flush
    }
    c.await_key(200);
    EXPECT_EQ(c.poll_key(), "");
    t.type("x");
    EXPECT_EQ(c.next_key(), "x");
  }
}

// What is left in the pipe after taking keys.
std::string unread_bytes(int fd) {
  std::string bytes;
  pollfd ready{fd, POLLIN, 0};
  char byte = 0;
  while (poll(&ready, 1, 0) == 1 && read(fd, &byte, 1) == 1) {
    bytes.push_back(byte);
  }
  return bytes;
}

// Taking a key reads its bytes only: the rest stays in the terminal for
// the program that comes next. A sequence is taken whole; an Esc on its
// own is a key once the delay has passed, also when more was typed later.
TEST(TerminalKeyboard, TakingAKeyLeavesTheRestInTheTerminal) {
  struct Case {
    std::string_view typed;
    int takes;
    std::deque<Key> keys;
    std::string_view left;
  };
  // clang-format off
  const Case cases[] = {
      {"\r4242",     1, {ordinary_key(key::enter)},                   "4242"},
      {"\x1b[A\r",   1, {extended_key(scan::up)},                     "\r"},
      {"ab",         2, {Key("a"), Key("b")},                         ""},
      {"",           1, {},                                           ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    PipeKeyboard t;
    t.type(c.typed);
    std::deque<Key> keys;
    for (int i = 0; i < c.takes; ++i) {
      t.keyboard->take_key(keys);
    }
    EXPECT_EQ(keys, c.keys) << c.typed;
    EXPECT_EQ(unread_bytes(t.fds[0]), c.left) << c.typed;
  }
}

TEST(TerminalKeyboard, AnEscTakenAloneStaysEscWhenTheNextKeyComesLate) {
  PipeKeyboard t(20);
  t.type("\x1b");
  std::deque<Key> keys;
  t.keyboard->take_key(keys);
  EXPECT_TRUE(keys.empty());  // it may yet begin a sequence
  std::this_thread::sleep_for(milliseconds(40));
  t.type("x");
  t.keyboard->take_key(keys);
  EXPECT_EQ(keys, std::deque<Key>{ordinary_key(key::escape)});
  EXPECT_EQ(unread_bytes(t.fds[0]), "x");
}

TEST(TerminalKeyboard, AWaitStoppedFromAnotherThreadReturns) {
  PipeKeyboard t;
  std::thread stopper([&] {
    std::this_thread::sleep_for(milliseconds(50));
    t.keyboard->stop_waiting();
  });
  const auto started = Clock::now();
  EXPECT_TRUE(t.wait(-1).empty());
  EXPECT_LT(Clock::now() - started, milliseconds(5000));
  stopper.join();
  EXPECT_TRUE(t.wait(-1).empty());  // and every later wait at once
}

}  // namespace
}  // namespace console::terminal

namespace console::terminal {
namespace {

// What both key waits, the text screen's and the title's, do with the
// signals that arrived: a redraw asked for once, a terminating signal
// ending the wait.
TEST(SignalRelay, ActsOnTheSignalsThatArrived) {
  SignalRelay relay;
  int redraws = 0;
  const auto redraw = [&] { ++redraws; };
  relay.act_on_signals(redraw);
  EXPECT_EQ(redraws, 0);
  ASSERT_EQ(raise(SIGWINCH), 0);
  relay.act_on_signals(redraw);
  relay.act_on_signals(redraw);
  EXPECT_EQ(redraws, 1);
  ASSERT_EQ(raise(SIGTERM), 0);
  try {
    relay.act_on_signals(redraw);
    ADD_FAILURE() << "no ProgramInterrupted";
  } catch (const ProgramInterrupted& interrupted) {
    EXPECT_EQ(interrupted.signal_number, SIGTERM);
  }
}

// A run without a terminal looks at the flag between two steps: only the
// signals that ask a program to end are relayed, one started ignored stays
// ignored, and a second Ctrl-C ends the run at once. In a child process,
// as it ends by that signal; each check that fails exits with its number.
TEST(SignalRelay, ARunWithoutTerminalRelaysOnlyTheAskToEndAndThatOnce) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    signal(SIGQUIT, SIG_IGN);
    const auto relay = SignalRelay::for_run_without_terminal();
    const auto action_of = [](int signal_number) {
      struct sigaction current = {};
      sigaction(signal_number, nullptr, &current);
      return current.sa_handler;
    };
    const struct {
      int signal_number;
      void (*kept)(int);
    } left_alone[] = {
        {SIGPIPE, SIG_DFL}, {SIGWINCH, SIG_DFL}, {SIGTSTP, SIG_DFL}, {SIGQUIT, SIG_IGN}};
    for (int i = 0; i < 4; ++i) {
      if (action_of(left_alone[i].signal_number) != left_alone[i].kept) {
        _exit(10 + i);
      }
    }
    raise(SIGINT);
    if (relay.terminating_signal() != SIGINT) {
      _exit(20);
    }
    raise(SIGINT);
    _exit(21);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT)
      << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace
}  // namespace console::terminal
