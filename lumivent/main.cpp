// lumivent: the title, then the quiz program "ECG" in its place.

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/graphics/fallback_image_files.h"
#include "console/graphics/graphics_console.h"
#include "console/host/exec_program_runner.h"
#include "console/host/folder_image_files.h"
#include "console/host/host_clock.h"
#include "console/host/running_program.h"
#include "console/program_end.h"
#include "console/sdl/full_screen_setting.h"
#include "console/sdl/lost_display.h"
#include "console/sdl/sdl_keyboard.h"
#include "console/sdl/sdl_session.h"
#include "console/sdl/sdl_tone_player.h"
#include "console/sdl/sdl_window.h"
#include "console/sdl/terminal_key_source.h"
#include "console/terminal_keyboard/foreground_terminal.h"
#include "console/terminal_keyboard/signal_relay.h"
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

// The terminal's modes before the title changes them, for the way out
// that cannot unwind (a lost display). A title in the background leaves
// the terminal alone.
std::optional<termios> terminal_modes_as_found() {
  termios modes{};
  if (!console::terminal::is_foreground_terminal(STDIN_FILENO) ||
      tcgetattr(STDIN_FILENO, &modes) != 0) {
    return std::nullopt;
  }
  return modes;
}

[[noreturn]] void run_title() {
  const std::optional<termios> found_modes = terminal_modes_as_found();
  console::sdl::end_cleanly_on_lost_display(STDIN_FILENO, found_modes ? &*found_modes : nullptr);
  // Notes of the start-up are written after the title clears the terminal,
  // which would wipe them.
  std::ostringstream start_notes;
  console::sdl::SdlSession session;
  std::optional<console::sdl::TerminalKeySource> terminal_keys;
  if (console::sdl::TerminalKeySource::stdin_is_foreground_terminal()) {
    terminal_keys.emplace(session.terminal_event_type());
  }
  console::sdl::SdlWindow window(
      console::sdl::full_screen_from_setting(std::getenv("VELTRACOR_FULLSCREEN"), start_notes));
  console::sdl::SdlKeyboard keyboard(window, session.terminal_event_type(),
                                     terminal_keys ? &*terminal_keys : nullptr);
  console::sdl::SdlTonePlayer tones(start_notes);
  window.note_after_clearing(start_notes.str());
  console::HostClock clock;
  console::ExecProgramRunner programs([&] {
    if (terminal_keys) {
      terminal_keys->stop();
    }
  });
  console::FolderImageFiles current_folder;
  console::FolderImageFiles shared_data(shared_data_folder());
  console::FallbackImageFiles image_files(current_folder, shared_data);
  console::GraphicsConsole console({window, tones, clock, keyboard, programs, image_files});
  lumivent::TitleProgram(console, std::cerr).run();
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
