/*
 * Turns SDL events into keys, window actions or exceptions. wait_for_keys_us empties the event
 * queue, returns if a key was added or the time is up, and otherwise sleeps and goes round again.
 * Polled and awaited events both pass through handle, whose exceptions end the wait at once.
 */
#include "console/sdl/sdl_keyboard.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "console/program_end.h"
#include "console/sdl/sdl_key_map.h"
#include "console/sdl/terminal_event.h"

namespace console::sdl {

void SdlKeyboard::handle(const SDL_Event& event, std::deque<Key>& keys) {
  if (event.type == SDL_QUIT) {
    throw ProgramEnd{0};
  }
  if (event.type == terminal_event_type_ &&
      event.user.code == static_cast<Sint32>(TerminalEvent::signal)) {
    // The signal number travels in the pointer's own value; data1 is not an address to follow.
    throw ProgramInterrupted{static_cast<int>(reinterpret_cast<std::intptr_t>(event.user.data1))};
  }
  if (event.type == SDL_KEYDOWN) {
    if (is_full_screen_switch(event.key.keysym.sym, event.key.keysym.mod)) {
      // A held key would otherwise flip the window back and forth; its repeats are still
      // swallowed.
      if (event.key.repeat == 0) {
        window_.toggle_full_screen();
      }
      return;
    }
    if (auto key = key_for_keycode(event.key.keysym.sym)) {
      keys.push_back(*key);
    }
  } else if (event.type == SDL_TEXTINPUT) {
    if (auto key = key_for_text(event.text.text)) {
      keys.push_back(*key);
    }
  } else if (event.type == SDL_WINDOWEVENT) {
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
      throw ProgramEnd{0};
    }
    window_.fit_frame_to_desktop();
    if ((event.window.event == SDL_WINDOWEVENT_EXPOSED ||
         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
        !window_.keep_within_display()) {
      window_.redraw();
    }
  }
}

void SdlKeyboard::wait_for_keys_us(std::deque<Key>& keys, long long timeout_us) {
  using clock = std::chrono::steady_clock;
  constexpr auto kernel_tail = std::chrono::milliseconds(2);
  // Keys already in the queue do not end the wait, only new ones.
  const std::size_t keys_before = keys.size();
  // Fixed once, so that events bringing no key do not lengthen the wait.
  const clock::time_point deadline = clock::now() + std::chrono::microseconds(timeout_us);
  SDL_Event event;
  for (;;) {
    // Polling comes before the time check, so a timeout of 0 still collects waiting keys.
    while (SDL_PollEvent(&event) == 1) {
      handle(event, keys);
    }
    const clock::duration left = deadline - clock::now();
    if (keys.size() > keys_before || left <= clock::duration::zero()) {
      return;
    }
    if (left <= kernel_tail) {
      // Keys typed meanwhile are read on the way out.
      std::this_thread::sleep_until(deadline);
      continue;
    }
    // Rounded down to stay clear of the tail: 10.5 ms left gives a wait of 8. With 2.5 ms left it
    // is 0, and the loop polls until the tail begins.
    const auto wait_ms = std::chrono::floor<std::chrono::milliseconds>(left - kernel_tail).count();
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait_ms)) == 1) {
      handle(event, keys);
    }
  }
}

}  // namespace console::sdl
