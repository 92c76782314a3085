// lumivent: the title, then the quiz program "ECG" in its place.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/graphics/fallback_image_files.h"
#include "console/graphics/graphics_console.h"
#include "console/host/console_settings.h"
#include "console/host/exec_program_runner.h"
#include "console/host/folder_image_files.h"
#include "console/host/host_clock.h"
#include "console/host/running_program.h"
#include "console/program_end.h"
#include "console/sdl/full_screen_setting.h"
#include "console/sdl/kms_input.h"
#include "console/sdl/lost_display.h"
#include "console/sdl/sdl_keyboard.h"
#include "console/sdl/sdl_session.h"
#include "console/sdl/sdl_tone_player.h"
#include "console/sdl/sdl_window.h"
#include "console/sdl/terminal_key_source.h"
#include "console/terminal_keyboard/foreground_terminal.h"
#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_modes.h"
#include "console/terminal_title/console_bell_tones.h"
#include "console/terminal_title/terminal_picture_display.h"
#include "console/terminal_title/terminal_title_keyboard.h"
#include "console/terminal_title/terminal_title_session.h"
#include "console/terminal_title/title_terminal_entry.h"
#include "lumivent/command_line.h"
#include "lumivent/title_program.h"

namespace {

// Where an installed title finds its picture when the current folder has
// none: VELTRACOR_DATA_DIR, relative to lumivent's own folder.
std::string shared_data_folder() {
#ifdef VELTRACOR_DATA_DIR
  const std::string data_dir = VELTRACOR_DATA_DIR;
  if (data_dir.starts_with('/')) {
    return data_dir;
  }
  const std::string folder = console::running_program_folder();
  if (!folder.empty()) {
    return folder + "/" + data_dir;
  }
#endif
  return ".";
}

// The title's picture: the current folder's, else the installed one.
struct TitleImageFiles {
  console::FolderImageFiles current_folder;
  console::FolderImageFiles shared_data{shared_data_folder()};
  console::FallbackImageFiles files{current_folder, shared_data};
};

[[noreturn]] void run_window_title(console::sdl::SdlSession& session) {
  // The terminal's modes before the title changes them, given back on every
  // way out, the lost display's that cannot unwind included. A title in the
  // background leaves the terminal alone.
  std::optional<console::terminal::TerminalModes> found_modes;
  if (console::terminal::is_foreground_terminal(STDIN_FILENO)) {
    found_modes.emplace(STDIN_FILENO, console::terminal::TerminalModes::Enter::line_end);
  }
  console::sdl::end_cleanly_on_lost_display(found_modes ? &*found_modes : nullptr);
  // Notes of the start-up are written after the title clears the terminal,
  // which would wipe them.
  std::ostringstream start_notes;
  std::optional<console::sdl::TerminalKeySource> terminal_keys;
  if (found_modes) {
    terminal_keys.emplace(session.terminal_event_type(), *found_modes);
  }
  const std::optional<std::string> full_screen = console::console_setting("VELTRACOR_FULLSCREEN");
  console::sdl::SdlWindow window(console::sdl::full_screen_from_setting(
      full_screen ? full_screen->c_str() : nullptr, start_notes));
  console::sdl::SdlKeyboard keyboard(window, session.terminal_event_type(),
                                     terminal_keys ? &*terminal_keys : nullptr);
  console::sdl::SdlTonePlayer tones(start_notes);
  window.note_after_clearing(start_notes.str());
  console::HostClock clock;
  console::ExecProgramRunner programs([&] {
    if (terminal_keys) {
      terminal_keys->hand_over();
    }
  });
  TitleImageFiles images;
  console::GraphicsConsole console({window, tones, clock, keyboard, programs, images.files});
  lumivent::TitleProgram(console, std::cerr).run();
}

bool is_linux_console() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term) == "linux";
}

// The same title in the terminal it was started from.
[[noreturn]] void run_terminal_title() {
  if (!console::terminal::is_foreground_terminal(STDIN_FILENO) ||
      !console::terminal::is_foreground_terminal(STDOUT_FILENO)) {
    throw std::runtime_error("the title in the terminal needs the terminal in front");
  }
  const console::terminal::TerminalEntry entry =
      console::terminal_title::load_title_entry(std::getenv("TERM"), STDOUT_FILENO);
  const bool bell_pitch = is_linux_console();
  console::terminal_title::TerminalTitleSession session(STDIN_FILENO, entry, bell_pitch);
  console::terminal_title::TerminalPictureDisplay display(STDOUT_FILENO, entry);
  console::terminal_title::ConsoleBellTones tones(STDOUT_FILENO, bell_pitch);
  console::terminal_title::TerminalTitleKeyboard keyboard(session.signals(), session.keys(),
                                                          [&] { display.repaint(); });
  console::HostClock clock;
  console::ExecProgramRunner programs([&] { session.hand_over(); });
  TitleImageFiles images;
  console::GraphicsConsole console({display, tones, clock, keyboard, programs, images.files});
  lumivent::TitleProgram(console, std::cerr).run();
}

bool terminal_title_asked_for() {
  return console::console_setting("VELTRACOR_TITLE") == "terminal";
}

// Without a display the title goes to the terminal, unless SDL was told
// which video driver to use.
bool terminal_can_stand_in() {
  return std::getenv("SDL_VIDEODRIVER") == nullptr &&
         console::terminal::is_foreground_terminal(STDIN_FILENO) &&
         console::terminal::is_foreground_terminal(STDOUT_FILENO);
}

[[noreturn]] void run_title() {
  if (terminal_title_asked_for() ||
      (console::sdl::console_screen_without_keys() && terminal_can_stand_in())) {
    run_terminal_title();
  }
  std::optional<console::sdl::SdlSession> session;
  try {
    session.emplace();
  } catch (const console::sdl::NoDisplay&) {
    if (terminal_can_stand_in()) {
      run_terminal_title();
    }
    throw;
  }
  run_window_title(*session);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const auto status = lumivent::answer_command_line(arguments, std::cout, std::cerr)) {
    return *status;
  }
  int interrupting_signal = 0;
  try {
    run_title();
  } catch (const console::ProgramEnd& end) {
    return end.status;
  } catch (const console::ProgramInterrupted& interrupted) {
    interrupting_signal = interrupted.signal_number;
  } catch (const console::sdl::NoDisplay& no_display) {
    std::cerr << "lumivent: " << no_display.what() << "\n";
    return 1;
  } catch (const std::runtime_error& failure) {
    std::cerr << "lumivent: " << failure.what() << "\n";
    return 1;
  }
  // The terminal is given back by now; die by the signal, as the shell expects.
  console::terminal::raise_with_default_action(interrupting_signal);
}
