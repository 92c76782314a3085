// Measures gradora on a real pseudo-terminal at the main menu: CPU used
// while idle, bytes sent to paint the menu and per key typed, and resident
// memory; and at a message (no MODE.PRG), CPU and wake-ups while idle;
// beside it dialog and whiptail, where installed, in the same run: the
// bytes of a menu's first paint, its resident memory, and the bytes per key
// typed into an input box; and gradora --class over 1,000 and 10,000 score
// files: the time to the table, the bytes a move, the memory a student.
// Run by hand:
// gradora_terminal_bench [path/to/gradora [TERM]]; without a TERM on xterm,
// xterm-256color, tmux-256color and linux, then their memory side by side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int quiet_ms = 300;
constexpr int idle_seconds = 10;

struct Child {
  pid_t pid = -1;
  int pty_fd = -1;
};

// Starts a program in `folder`, on an 80 x 25 terminal.
Child start_program(const std::vector<std::string>& command, const std::string& folder,
                    const std::string& term) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.pid = forkpty(&child.pty_fd, nullptr, nullptr, &size);
  if (child.pid < 0) {
    throw std::runtime_error("forkpty failed");
  }
  if (child.pid == 0) {
    if (chdir(folder.c_str()) != 0) {
      _exit(127);
    }
    setenv("TERM", term.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
      arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  return child;
}

Child start_gradora(const std::string& gradora, const std::string& folder,
                    const std::string& term) {
  return start_program({gradora}, folder, term);
}

// The resident kilobytes of the mappings of `path` (the program's own file).
long resident_kb_of_file(pid_t pid, const std::string& path) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  long total_kb = 0;
  bool in_file = false;
  for (std::string line; std::getline(smaps, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') != std::string::npos && line.find(':') > line.find(' ')) {
      in_file = line.ends_with(" " + path);
    } else if (in_file && line.starts_with("Rss:")) {
      total_kb += std::stol(line.substr(4));
    }
  }
  return total_kb;
}

// Reads what the program sends until it has been quiet for `quiet_for_ms`.
std::string read_until_quiet(int fd, int quiet_for_ms) {
  std::string output;
  for (;;) {
    pollfd input{fd, POLLIN, 0};
    if (poll(&input, 1, quiet_for_ms) <= 0) {
      return output;
    }
    char bytes[4096];
    const ssize_t count = read(fd, bytes, sizeof bytes);
    if (count <= 0) {
      return output;
    }
    output.append(bytes, static_cast<std::size_t>(count));
  }
}

// Keeps the terminal drained for `seconds`, returning how much arrived.
std::size_t drain_for(int fd, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  std::size_t bytes_seen = 0;
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    pollfd input{fd, POLLIN, 0};
    if (poll(&input, 1, static_cast<int>(left.count()) + 1) > 0) {
      char bytes[4096];
      const ssize_t count = read(fd, bytes, sizeof bytes);
      if (count <= 0) {
        break;
      }
      bytes_seen += static_cast<std::size_t>(count);
    }
  }
  return bytes_seen;
}

// utime + stime of the process, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) {
    values.push_back(value);
  }
  // utime and stime are fields 14 and 15; the list starts at field 3.
  return std::stol(values.at(11)) + std::stol(values.at(12));
}

// The number of a "Name:   123 kB" line of /proc/PID/status.
long status_number(pid_t pid, std::string_view name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
      return std::stol(line.substr(name.size() + 1));
    }
  }
  return -1;
}

// Types each key in turn; returns the bytes the program sent for them all.
std::size_t type_keys(int fd, const std::vector<std::string_view>& keys) {
  std::size_t bytes = 0;
  for (std::string_view key : keys) {
    if (write(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
      throw std::runtime_error("cannot type into the terminal");
    }
    bytes += read_until_quiet(fd, quiet_ms).size();
  }
  return bytes;
}

// Types Esc alone and times the first answer; at the main menu with nothing
// changed Esc ends the program.
long escape_answer_ms(int fd) {
  const auto typed = Clock::now();
  if (write(fd, "\x1b", 1) != 1) {
    throw std::runtime_error("cannot type into the terminal");
  }
  pollfd output{fd, POLLIN, 0};
  if (poll(&output, 1, 2000) <= 0) {
    return -1;
  }
  const auto answered = Clock::now();
  read_until_quiet(fd, quiet_ms);
  return std::chrono::duration_cast<std::chrono::milliseconds>(answered - typed).count();
}

std::string make_empty_folder() {
  char folder[] = "/tmp/gradora-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  return folder;
}

std::string make_data_folder() {
  const std::string folder = make_empty_folder();
  std::ofstream(folder + "/MODE.PRG", std::ios::binary) << "1,\"\"\r\n";
  std::ofstream(std::string(folder) + "/1002.ECG", std::ios::binary)
      << "\"CARDIAC RHYTHMS\",\"DOE\",\"JANE\",\"1002\",18,2\r\n4\r\n11\r\n";
  return folder;
}

void report(const char* what, long value, const char* unit, const char* goal) {
  std::printf("%-36s %8ld %-6s (goal %s)\n", what, value, unit, goal);
}

struct IdleUse {
  long ticks = 0;
  long wake_ups = 0;
};

// With no MODE.PRG gradora starts at the message "RESET DATA DISK DRIVE!",
// whose key wait also watches the clock for the idle blank-out.
IdleUse idle_at_a_message(const std::string& gradora, const std::string& term) {
  const std::string folder = make_empty_folder();
  const Child child = start_gradora(gradora, folder, term);
  const std::string screen = read_until_quiet(child.pty_fd, 1000);
  IdleUse use;
  if (screen.find("PRESS ANY KEY TO CONTINUE") != std::string::npos) {
    const long ticks_before = cpu_ticks(child.pid);
    const long woken_before = status_number(child.pid, "voluntary_ctxt_switches");
    drain_for(child.pty_fd, idle_seconds);
    use.ticks = cpu_ticks(child.pid) - ticks_before;
    use.wake_ups = status_number(child.pid, "voluntary_ctxt_switches") - woken_before;
  } else {
    use.ticks = use.wake_ups = -1;
  }
  kill(child.pid, SIGTERM);
  int status = 0;
  waitpid(child.pid, &status, 0);
  rmdir(folder.c_str());
  return use;
}

// The same menu's choices as dialog and whiptail show them.
std::vector<std::string> menu_command(const std::string& program) {
  return {program,
          "--menu",
          "TEACHER OPTIONS",
          "20",
          "60",
          "6",
          "1",
          "NORMAL MODE - GRADING AND COMMENTS",
          "2",
          "COMMENTS MODE - COMMENTS - NO GRADING",
          "3",
          "DELAYED MODE - ANSWERS AT END OF QUIZ",
          "4",
          "TEST MODE - ANSWERS STORED TO DISKETTE",
          "5",
          "PRINT TEST SCORES FROM DISK",
          "6",
          "CONFIGURE DATA DISK DRIVE"};
}

void stop(const Child& child) {
  kill(child.pid, SIGTERM);
  int status = 0;
  waitpid(child.pid, &status, 0);
  close(child.pty_fd);
}

// dialog or whiptail in the same terminal: a menu's first paint and its
// resident memory, and the keys of an input box.
// Returns its resident kilobytes at the menu, 0 when it did not run.
long compare_with(const std::string& program, const std::string& term, long gradora_menu_bytes,
                  long gradora_rss_kb) {
  const std::string folder = make_empty_folder();
  const Child menu_child = start_program(menu_command(program), folder, term);
  const std::string menu = read_until_quiet(menu_child.pty_fd, 1000);
  const long rss_kb = status_number(menu_child.pid, "VmRSS");
  stop(menu_child);
  if (menu.size() < 100) {
    std::printf("%s: not run (%s)\n", program.c_str(), menu.empty() ? "no output" : "too short");
    rmdir(folder.c_str());
    return 0;
  }
  const Child box =
      start_program({program, "--inputbox", "ENTER I.D. NUMBER :", "8", "40"}, folder, term);
  read_until_quiet(box.pty_fd, 1000);
  const std::size_t first_key_bytes = type_keys(box.pty_fd, {"1"});
  const std::size_t later_key_bytes = type_keys(box.pty_fd, {"0", "0", "2"});
  stop(box);
  rmdir(folder.c_str());
  std::printf("%s beside it (TERM=%s)\n", program.c_str(), term.c_str());
  report("bytes to paint its menu", static_cast<long>(menu.size()), "bytes", "-");
  std::printf("%-36s %8.2f\n", "  gradora's menu against it",
              static_cast<double>(gradora_menu_bytes) / static_cast<double>(menu.size()));
  report("resident memory at its menu (VmRSS)", rss_kb, "kB", "-");
  std::printf("%-36s %8.2f\n", "  gradora's against it",
              static_cast<double>(gradora_rss_kb) / static_cast<double>(rss_kb));
  report("bytes for the first key in a box", static_cast<long>(first_key_bytes), "bytes", "-");
  report("bytes per later key in a box", static_cast<long>((later_key_bytes + 1) / 3), "bytes",
         "-");
  return rss_kb;
}

// The resident memory of gradora's menu and of dialog's, in one terminal.
struct MenuMemory {
  std::string term;
  long gradora_kb = 0;
  long dialog_kb = 0;
};

int run(const std::string& gradora, const std::string& term, MenuMemory& memory) {
  const std::string folder = make_data_folder();
  const Child child = start_gradora(gradora, folder, term);
  const std::string menu = read_until_quiet(child.pty_fd, 1000);
  if (menu.find("TEACHER OPTIONS") == std::string::npos) {
    std::fprintf(stderr, "no main menu; gradora sent:\n%s\n", menu.c_str());
    kill(child.pid, SIGKILL);
    return 1;
  }
  const long ticks_before = cpu_ticks(child.pid);
  const std::size_t idle_bytes = drain_for(child.pty_fd, idle_seconds);
  const long idle_ticks = cpu_ticks(child.pid) - ticks_before;

  // Typing and rubbing out a digit in the menu's entry field, ten keys.
  const std::vector<std::string_view> keys = {"1",    "\x7f", "2",    "\x7f", "3",
                                              "\x7f", "4",    "\x7f", "1",    "\x7f"};
  const std::size_t key_bytes = type_keys(child.pty_fd, keys);
  const long rss_kb = status_number(child.pid, "VmRSS");
  const long anonymous_kb = status_number(child.pid, "RssAnon");
  const long file_kb = status_number(child.pid, "RssFile");

  const long own_binary_kb = resident_kb_of_file(child.pid, gradora);

  // Choice 5 up to the I.D., then the sheet that Enter brings, then back.
  type_keys(child.pty_fd, {"5", "\r", " ", " "});
  const std::size_t first_id_key_bytes = type_keys(child.pty_fd, {"1"});
  const std::size_t later_id_key_bytes = type_keys(child.pty_fd, {"0", "0", "2"});
  const std::size_t sheet_bytes = type_keys(child.pty_fd, {"\r"});
  type_keys(child.pty_fd, {"n", "\x1b"});

  const long escape_ms = escape_answer_ms(child.pty_fd);

  kill(child.pid, SIGTERM);
  int status = 0;
  waitpid(child.pid, &status, 0);
  const IdleUse message = idle_at_a_message(gradora, term);
  std::remove((folder + "/MODE.PRG").c_str());
  std::remove((folder + "/1002.ECG").c_str());
  rmdir(folder.c_str());

  std::printf("gradora at the main menu on an 80 x 25 pseudo-terminal (TERM=%s)\n", term.c_str());
  report("bytes to paint the main menu", static_cast<long>(menu.size()), "bytes", "<= 2000");
  report("CPU while idle for 10 s", idle_ticks, "ticks", "0");
  report("bytes sent while idle", static_cast<long>(idle_bytes), "bytes", "0");
  report("CPU while idle at a message for 10 s", message.ticks, "ticks", "0");
  report("wake-ups at a message in 10 s", message.wake_ups, "", "<= 1");
  report("bytes per key in the line editor",
         static_cast<long>((key_bytes + keys.size() / 2) / keys.size()), "bytes", "<= 30");
  report("bytes for the first I.D. key", static_cast<long>(first_id_key_bytes), "bytes", "<= 12");
  report("bytes per later I.D. key", static_cast<long>((later_id_key_bytes + 1) / 3), "bytes",
         "<= 2");
  report("bytes to paint a score sheet", static_cast<long>(sheet_bytes), "bytes", "<= 2500");
  report("Esc typed to the program's answer", escape_ms, "ms", "about 25");
  report("resident memory (VmRSS)", rss_kb, "kB", "<= 4096");
  report("  of it private (RssAnon)", anonymous_kb, "kB", "-");
  report("  of it mapped files (RssFile)", file_kb, "kB", "-");
  report("  of it gradora's own binary", own_binary_kb, "kB", "-");
  memory = {term, rss_kb, compare_with("dialog", term, static_cast<long>(menu.size()), rss_kb)};
  compare_with("whiptail", term, static_cast<long>(menu.size()), rss_kb);
  return 0;
}

// A class of `students` score files, named by number.
std::string make_class_folder(int students) {
  const std::string folder = make_empty_folder();
  std::ofstream(folder + "/MODE.PRG", std::ios::binary) << "1,\"\"\r\n";
  for (int id = 1; id <= students; ++id) {
    std::ofstream(folder + "/" + std::to_string(id) + ".ECG", std::ios::binary)
        << "\"CARDIAC RHYTHMS\",\"STUDENT\",\"NUMBER " << id << "\",\"" << id << "\","
        << 10 + id % 10 << ",2\r\n4\r\n11\r\n";
  }
  return folder;
}

// Reads until `text` has arrived; false after `limit_ms` without it.
bool read_until_text(int fd, std::string_view text, int limit_ms) {
  std::string output;
  const auto end = Clock::now() + std::chrono::milliseconds(limit_ms);
  while (output.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    pollfd input{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&input, 1, static_cast<int>(left.count())) <= 0) {
      return false;
    }
    char bytes[4096];
    const ssize_t count = read(fd, bytes, sizeof bytes);
    if (count <= 0) {
      return false;
    }
    output.append(bytes, static_cast<std::size_t>(count));
  }
  return true;
}

struct ClassTableUse {
  long drawn_ms = -1;
  long rss_kb = -1;
  std::size_t bytes_per_move = 0;
};

// gradora --class over a class: the time to the first table, its resident
// memory and the bytes a move of the selection costs.
ClassTableUse class_table_use(const std::string& gradora, const std::string& term, int students) {
  const std::string folder = make_class_folder(students);
  const auto started = Clock::now();
  const Child child = start_program({gradora, "--class"}, folder, term);
  ClassTableUse use;
  if (read_until_text(child.pty_fd, std::to_string(students) + " FILES", 30000)) {
    use.drawn_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    read_until_quiet(child.pty_fd, quiet_ms);
    use.rss_kb = status_number(child.pid, "VmRSS");
    const std::vector<std::string_view> moves = {"\x1b[B", "\x1b[B", "\x1b[B", "\x1b[A",
                                                 "\x1b[B", "\x1b[A", "\x1b[A", "\x1b[B"};
    use.bytes_per_move = (type_keys(child.pty_fd, moves) + moves.size() / 2) / moves.size();
  }
  stop(child);
  std::filesystem::remove_all(folder);
  return use;
}

void report_class_table(const std::string& gradora, const std::string& term) {
  const ClassTableUse small = class_table_use(gradora, term, 1000);
  const ClassTableUse large = class_table_use(gradora, term, 10000);
  std::printf("gradora --class (TERM=%s)\n", term.c_str());
  report("10,000 files read, the table drawn", large.drawn_ms, "ms", "<= 2000");
  report("bytes a move of the selection", static_cast<long>(large.bytes_per_move), "bytes",
         "<= 64");
  report("resident memory at 1,000 files", small.rss_kb, "kB", "-");
  report("resident memory at 10,000 files", large.rss_kb, "kB", "-");
  report("memory a student, 1,000 to 10,000", (large.rss_kb - small.rss_kb) * 1024 / 9000, "bytes",
         "<= 200");
}

void report_memory(const std::vector<MenuMemory>& runs) {
  std::printf("\nresident memory at the menu, side by side (kB)\n");
  std::printf("%-16s %8s %8s %8s\n", "TERM", "gradora", "dialog", "ratio");
  for (const MenuMemory& m : runs) {
    std::printf("%-16s %8ld %8ld %8.2f\n", m.term.c_str(), m.gradora_kb, m.dialog_kb,
                m.dialog_kb > 0 ? static_cast<double>(m.gradora_kb) / m.dialog_kb : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Absolute: gradora starts in a folder of its own.
  const std::string gradora =
      std::filesystem::absolute(argc > 1 ? argv[1] : VELTRACOR_GRADORA_PATH).string();
  // Without a TERM, the four terminal types the screen tests use, in turn.
  const std::vector<std::string> terms =
      argc > 2 ? std::vector<std::string>{argv[2]}
               : std::vector<std::string>{"xterm", "xterm-256color", "tmux-256color", "linux"};
  try {
    std::vector<MenuMemory> runs;
    for (const std::string& term : terms) {
      MenuMemory memory;
      if (run(gradora, term, memory) != 0) {
        return 1;
      }
      runs.push_back(memory);
    }
    report_memory(runs);
    std::printf("\n");
    report_class_table(gradora, terms.front());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gradora_terminal_bench: %s\n", e.what());
    return 1;
  }
}
