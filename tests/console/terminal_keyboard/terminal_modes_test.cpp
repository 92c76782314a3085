// The terminal modes on a real pseudo-terminal: what the unbuffered modes
// change and keep, and the keys typed ahead handed to the line mode of the
// program that comes next.
#include "console/terminal_keyboard/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/terminal_keyboard/keys_typed_ahead.h"

namespace console::terminal {
namespace {

// A pseudo-terminal: the terminal's side (`terminal`) and the side that
// types into it and reads what it shows (`keyboard_and_screen`).
struct PseudoTerminal {
  PseudoTerminal() {
    keyboard_and_screen = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(keyboard_and_screen, 0);
    EXPECT_EQ(grantpt(keyboard_and_screen), 0);
    EXPECT_EQ(unlockpt(keyboard_and_screen), 0);
    terminal = open(ptsname(keyboard_and_screen), O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(terminal, 0);
  }
  ~PseudoTerminal() {
    close(terminal);
    close(keyboard_and_screen);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  termios modes() const {
    termios now{};
    EXPECT_EQ(tcgetattr(terminal, &now), 0);
    return now;
  }
  void type(std::string_view keys) const {
    ASSERT_EQ(write(keyboard_and_screen, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }

  int keyboard_and_screen = -1;
  int terminal = -1;
};

bool has(tcflag_t flags, tcflag_t flag) { return (flags & flag) != 0; }

TEST(TerminalModes, UnbufferedInputChangesOnlyWhatTheKeyboardNeedsAndGoesBackAsFound) {
  struct Case {
    TerminalModes::Enter enter;
    bool found_icrnl;
    bool icrnl_taken;
  };
  // clang-format off
  const Case cases[] = {
      {TerminalModes::Enter::as_typed, true,  false},
      {TerminalModes::Enter::as_typed, false, false},
      {TerminalModes::Enter::line_end, true,  true},
      {TerminalModes::Enter::line_end, false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line end " << (c.enter == TerminalModes::Enter::line_end)
                                    << ", found icrnl " << c.found_icrnl);
    const PseudoTerminal pty;
    termios found = pty.modes();
    found.c_iflag = c.found_icrnl ? (found.c_iflag | ICRNL) : (found.c_iflag & ~ICRNL);
    found.c_lflag |= ICANON | ECHO | ISIG;
    ASSERT_EQ(tcsetattr(pty.terminal, TCSANOW, &found), 0);

    const TerminalModes modes(pty.terminal, c.enter);
    EXPECT_FALSE(modes.taken());
    modes.use_unbuffered_input();
    const termios taken = pty.modes();
    EXPECT_TRUE(modes.taken());
    EXPECT_FALSE(has(taken.c_lflag, ICANON));
    EXPECT_FALSE(has(taken.c_lflag, ECHO));
    EXPECT_TRUE(has(taken.c_lflag, ISIG));
    EXPECT_EQ(has(taken.c_iflag, ICRNL), c.icrnl_taken);
    EXPECT_EQ(taken.c_cc[VMIN], 1);
    EXPECT_EQ(taken.c_cc[VTIME], 0);

    modes.give_back();
    const termios back = pty.modes();
    EXPECT_FALSE(modes.taken());
    EXPECT_EQ(back.c_lflag, found.c_lflag);
    EXPECT_EQ(back.c_iflag, found.c_iflag);
  }
}

// What the child reads as its first line once the modes are back, and
// whether it got that far; the parent reads the echo.
constexpr int line_read_whole = 0;
constexpr int line_not_whole = 1;
constexpr int no_terminal = 2;

// In a session of its own, with the pseudo-terminal as its controlling
// terminal (only that one can be typed into): the unbuffered modes, keys
// typed ahead, then the modes given back for the next program, which reads
// a line.
[[noreturn]] void take_the_terminal_and_hand_it_over(const char* terminal_name,
                                                     int keyboard_ready_fd) {
  alarm(20);  // a line that never comes fails the test rather than hanging it
  setsid();
  const int terminal = open(terminal_name, O_RDWR);
  if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) {
    _exit(no_terminal);
  }
  {
    const TerminalModes modes(terminal, TerminalModes::Enter::line_end);
    modes.use_unbuffered_input();
    const char ready = 'r';
    [[maybe_unused]] const ssize_t told = write(keyboard_ready_fd, &ready, 1);
    // The keys come in one write; the terminal takes them in within
    // moments of the first.
    pollfd typed{terminal, POLLIN, 0};
    poll(&typed, 1, 10'000);
    for (int count = 0, tries = 0; count < 5 && tries < 5000; ++tries) {
      ioctl(terminal, FIONREAD, &count);
      if (count < 5) {
        usleep(1000);
      }
    }
    give_back_with_keys_typed_ahead(modes);
  }
  char line[64] = {};
  const ssize_t count = read(terminal, line, sizeof line);
  _exit(count > 0 && std::string_view(line, static_cast<std::size_t>(count)) == "4343\n"
            ? line_read_whole
            : line_not_whole);
}

// Whether this kernel lets a program type into its own terminal.
bool kernel_lets_programs_type() {
  const int setting = open("/proc/sys/dev/tty/legacy_tiocsti", O_RDONLY | O_CLOEXEC);
  if (setting < 0) {
    return true;
  }
  char value = '1';
  [[maybe_unused]] const ssize_t count = read(setting, &value, 1);
  close(setting);
  return value != '0';
}

TEST(KeysTypedAhead, AnAnswerTypedAheadIsEchoedAndReachesTheNextProgramAsALine) {
  if (!kernel_lets_programs_type()) {
    GTEST_SKIP() << "dev.tty.legacy_tiocsti is 0: the keys stay as typed";
  }
  const PseudoTerminal pty;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    take_the_terminal_and_hand_it_over(ptsname(pty.keyboard_and_screen), ready[1]);
  }
  close(ready[1]);
  char taken = 0;
  ASSERT_EQ(read(ready[0], &taken, 1), 1);
  close(ready[0]);
  pty.type("4343\r");

  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the line did not come";
  ASSERT_NE(WEXITSTATUS(status), no_terminal);
  EXPECT_EQ(WEXITSTATUS(status), line_read_whole);
  std::string shown;
  char bytes[64];
  pollfd echo{pty.keyboard_and_screen, POLLIN, 0};
  while (poll(&echo, 1, 0) == 1 && (echo.revents & POLLIN) != 0) {
    const ssize_t count = read(pty.keyboard_and_screen, bytes, sizeof bytes);
    if (count <= 0) {
      break;
    }
    shown.append(bytes, static_cast<std::size_t>(count));
  }
  EXPECT_EQ(shown, "4343\r\n");
}

}  // namespace
}  // namespace console::terminal
