#include "console/terminal/window_growth.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "console/host/file_descriptor.h"
#include "console/terminal_keyboard/signal_relay.h"

namespace console::terminal {
namespace {

TEST(WindowGrowth, AsksOnlyAWindowTooSmallForTheScreenToGrowAndKeepsWhatIsLarger) {
  struct GrowthCase {
    WindowSize current;
    std::optional<WindowSize> asked;
  };
  // clang-format off
  const GrowthCase cases[] = {
      {{24,  80},  WindowSize{25,  80}},   // most desktop terminals
      {{24, 132},  WindowSize{25, 132}},
      {{40,  79},  WindowSize{40,  80}},
      {{10,  40},  WindowSize{25,  80}},
      {{25,  80},  std::nullopt},
      {{50, 200},  std::nullopt},
      {{0,    0},  std::nullopt},           // a terminal that knows no size
      {{24,   0},  std::nullopt},
  };
  // clang-format on
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current.rows << " x " << c.current.columns);
    EXPECT_EQ(size_to_ask_for(c.current), c.asked);
  }
}

TEST(WindowGrowth, TheRequestIsXtermsWindowOperation) {
  EXPECT_EQ(resize_request({25, 80}), "\x1b[8;25;80t");
  EXPECT_EQ(resize_request({24, 132}), "\x1b[8;24;132t");
}

// A pseudo-terminal whose far side plays the terminal window.
class Pty {
 public:
  Pty()
      : far_(open_far_side()), near_(::open(::ptsname(far_.get()), O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    EXPECT_TRUE(near_.is_open());
    set_size({24, 80});
  }
  int program_side() const { return near_.get(); }
  // As the terminal does when its window changes.
  void set_size(WindowSize size) const {
    winsize w{};
    w.ws_row = static_cast<unsigned short>(size.rows);
    w.ws_col = static_cast<unsigned short>(size.columns);
    EXPECT_EQ(::ioctl(far_.get(), TIOCSWINSZ, &w), 0);
  }
  // What the program wrote, waiting up to `wait_ms` for the first byte.
  std::string written(int wait_ms) const {
    std::string text;
    pollfd readable{far_.get(), POLLIN, 0};
    for (int wait = wait_ms; ::poll(&readable, 1, wait) == 1; wait = 0) {
      char buffer[256];
      const ssize_t n = ::read(far_.get(), buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  static int open_far_side() {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::grantpt(fd), 0);
    EXPECT_EQ(::unlockpt(fd), 0);
    return fd;
  }

  FileDescriptor far_;
  FileDescriptor near_;
};

// A busy terminal may grow only after the start stopped waiting for it; the
// window still gets its old size back at the end. One that ignores the
// request is left alone, and so is a size the user chose meanwhile.
TEST(GrownWindow, TheOldSizeIsAskedBackWheneverTheWindowGrew) {
  struct Case {
    const char* what;
    WindowSize size_at_the_end;
    std::string asked_at_the_end;
  };
  const Case cases[] = {
      {"a terminal that grows after the wait", {25, 80}, "\x1b[8;24;80t"},
      {"a terminal that ignores the request", {24, 80}, ""},
      {"a window the user made larger", {30, 100}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    SignalRelay signals;
    GrownWindow window(pty.program_side(), signals, 20);
    EXPECT_EQ(pty.written(1000), "\x1b[8;25;80t");
    pty.set_size(c.size_at_the_end);
    window.give_back();
    EXPECT_EQ(pty.written(0), c.asked_at_the_end);
  }
}

// What runs after the program (the shell's next command) finds the window
// at its old size: the end waits for the terminal's answer to the request.
TEST(GrownWindow, TheEndWaitsForTheTerminalToShrink) {
  Pty pty;
  SignalRelay signals;
  std::thread terminal([&] {
    for (const auto& [request, size] : {std::pair{"\x1b[8;25;80t", WindowSize{25, 80}},
                                        std::pair{"\x1b[8;24;80t", WindowSize{24, 80}}}) {
      EXPECT_EQ(pty.written(10000), request);
      // A terminal busy with other work answers a little later.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      pty.set_size(size);
      ::kill(::getpid(), SIGWINCH);
    }
  });
  {
    GrownWindow window(pty.program_side(), signals, 10000);
    EXPECT_EQ(window_size(pty.program_side()), (WindowSize{25, 80}));
    window.give_back();
    EXPECT_EQ(window_size(pty.program_side()), (WindowSize{24, 80}));
  }
  terminal.join();
}

}  // namespace
}  // namespace console::terminal
