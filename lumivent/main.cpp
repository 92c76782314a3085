// lumivent: the title, then the quiz program "ECG" in its place.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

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
#include "console/terminal_keyboard/signal_relay.h"
#include "console/terminal_keyboard/terminal_modes.h"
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

[[noreturn]] void run_title() {
  // The terminal's modes before the title changes them, given back on every
  // way out, the lost display's that cannot unwind included.
  std::optional<console::terminal::TerminalModes> found_modes;
  if (console::terminal::TerminalModes::is_terminal(STDIN_FILENO)) {
    found_modes.emplace(STDIN_FILENO);
  }
  console::sdl::end_cleanly_on_lost_display(found_modes ? &*found_modes : nullptr);
  // Notes of the start-up are written after the title clears the terminal,
  // which would wipe them.
  std::ostringstream start_notes;
  console::sdl::SdlSession session;
  std::optional<console::sdl::TerminalKeySource> terminal_keys;
  if (found_modes) {
    terminal_keys.emplace(session.terminal_event_type(), *found_modes);
  }
  console::sdl::SdlWindow window(
      console::sdl::full_screen_from_setting(std::getenv("VELTRACOR_FULLSCREEN"), start_notes));
  console::sdl::SdlKeyboard keyboard(window, session.terminal_event_type());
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

int main() {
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
