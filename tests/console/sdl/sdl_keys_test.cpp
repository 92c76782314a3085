/*
 * Checks the path from SDL events to PC keys. The first tests call the mapping functions on key
 * codes, modifiers and typed text. The rest run a keyboard on an SDL window, and those that push
 * events do so before they wait, so the wait finds them queued. Key presses end in the caller's
 * deque, full-screen keys change the window instead, and a close or a terminating signal leaves
 * the wait as an exception.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>

#include "console/program_end.h"
#include "console/sdl/sdl_key_map.h"
#include "console/sdl/sdl_keyboard.h"
#include "console/sdl/sdl_window.h"
#include "console/sdl/terminal_event.h"

namespace {

TEST(SdlKeyMap, WindowKeysBecomePcKeys) {
  struct Case {
    int keycode;
    console::Key key;
  };
  // clang-format off
  const Case cases[] = {
      {SDLK_RETURN,   console::ordinary_key(13)},
      {SDLK_KP_ENTER, console::ordinary_key(13)},
      {SDLK_ESCAPE,   console::ordinary_key(27)},
      {SDLK_UP,       console::extended_key(console::scan::up)},
      {SDLK_F1,       console::extended_key(console::scan::f1)},
      {SDLK_F10,      console::extended_key(console::scan::f10)},
      {SDLK_DELETE,   console::extended_key(console::scan::del)},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(console::sdl::key_for_keycode(c.keycode), c.key) << c.keycode;
  }
  // One press of a letter can bring both a key event and a text event in SDL; mapping both would
  // enter it twice.
  EXPECT_FALSE(console::sdl::key_for_keycode(SDLK_a).has_value());  // arrives as text
}

// Enter switches only together with an Alt key, left or right, while F11 needs no modifier and is
// not put off by Shift.
TEST(SdlKeyMap, F11AndAltEnterSwitchFullScreen) {
  struct Case {
    int keycode;
    int modifiers;
    bool switches;
  };
  // clang-format off
  const Case cases[] = {
      {SDLK_F11,      KMOD_NONE,   true},
      {SDLK_F11,      KMOD_LSHIFT, true},
      {SDLK_RETURN,   KMOD_LALT,   true},
      {SDLK_RETURN,   KMOD_RALT,   true},
      {SDLK_KP_ENTER, KMOD_LALT,   true},
      {SDLK_RETURN,   KMOD_NONE,   false},
      {SDLK_RETURN,   KMOD_LCTRL,  false},
      {SDLK_F10,      KMOD_NONE,   false},
      {SDLK_F12,      KMOD_LALT,   false},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(console::sdl::is_full_screen_switch(c.keycode, c.modifiers), c.switches)
        << c.keycode << " with " << c.modifiers;
  }
}

TEST(SdlKeyMap, TypedTextBecomesCodePage437) {
  EXPECT_EQ(console::sdl::key_for_text("a"), "a");
  EXPECT_EQ(console::sdl::key_for_text("?"), "?");
  // Two bytes of UTF-8 become one code page 437 byte. The euro sign has no code there and ab is
  // more than one character, so both give no key.
  EXPECT_EQ(console::sdl::key_for_text("\xC3\xA9"), std::string(1, '\x82'));  // e acute
  EXPECT_FALSE(console::sdl::key_for_text("\xE2\x82\xAC").has_value());       // the euro sign
  EXPECT_FALSE(console::sdl::key_for_text("ab").has_value());
}

}  // namespace

namespace {

// The window's keyboard on SDL's invisible video driver: events pushed as
// the window system or the terminal reader would push them.
class SdlKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL_Init reads the driver's name from the environment, so it must be set first. Where the
    // driver is lacking, the skip keeps the test's body from running.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      GTEST_SKIP() << "SDL cannot start its offscreen video: " << SDL_GetError();
    }
    // SDL hands out an event type not used by its own events; the keyboards get the same number,
    // by which they can tell the terminal's events from the window's.
    terminal_event_ = SDL_RegisterEvents(1);
    // Starting SDL can queue events of its own, which would come ahead of those a test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_Quit(); }

  // The value travels in the data1 pointer itself, so there is no memory behind it to keep or
  // free. SDL copies the event into its queue, so the local one may go. A return of 1 means it was
  // queued; 0 would mean filtered out.
  void push_terminal(console::sdl::TerminalEvent kind, std::intptr_t value) {
    SDL_Event event{};
    event.type = terminal_event_;
    event.user.code = static_cast<Sint32>(kind);
    event.user.data1 = reinterpret_cast<void*>(value);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  std::uint32_t terminal_event_ = 0;
  // Constructed with the fixture, before SetUp starts SDL, so its constructor cannot count on SDL
  // running.
  console::sdl::SdlWindow window_;
};

TEST_F(SdlKeyboardTest, TakesWindowKeysInOrder) {
  for (const SDL_Keycode sym : {SDLK_F1, SDLK_RETURN}) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = sym;
    SDL_PushEvent(&key);
  }
  console::sdl::SdlKeyboard keyboard(window_, terminal_event_, nullptr);
  std::deque<console::Key> keys;
  // Both presses are queued already, so a wait of 0 is enough to collect them, and the deque must
  // hold them in the order pushed.
  keyboard.wait_for_keys(keys, 0);
  EXPECT_EQ(keys, (std::deque<console::Key>{console::extended_key(console::scan::f1),
                                            console::ordinary_key(13)}));
  keyboard.take_kept_key(keys);  // no terminal: nothing more
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(SdlKeyboardTest, TheFullScreenKeysSwitchTheWindowAndReachNoProgram) {
  const auto push_key = [](SDL_Keycode sym, Uint16 mod, Uint8 repeat) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = sym;
    key.key.keysym.mod = mod;
    key.key.repeat = repeat;
    SDL_PushEvent(&key);
  };
  console::sdl::SdlKeyboard keyboard(window_, terminal_event_, nullptr);
  std::deque<console::Key> keys;
  push_key(SDLK_F11, KMOD_NONE, 0);
  keyboard.wait_for_keys(keys, 0);
  EXPECT_TRUE(window_.full_screen());
  // SDL gives the presses of a held key a nonzero repeat; taken as a new press, this one would
  // switch the window back.
  push_key(SDLK_F11, KMOD_NONE, 1);  // held down: no flicker
  keyboard.wait_for_keys(keys, 0);
  EXPECT_TRUE(window_.full_screen());
  push_key(SDLK_RETURN, KMOD_LALT, 0);
  keyboard.wait_for_keys(keys, 0);
  EXPECT_FALSE(window_.full_screen());
  EXPECT_TRUE(keys.empty());
  // Plain Enter reaches the program as 13 and leaves the window alone, so it is the Alt above that
  // made the difference.
  push_key(SDLK_RETURN, KMOD_NONE, 0);
  keyboard.wait_for_keys(keys, 0);
  EXPECT_EQ(keys, std::deque<console::Key>{console::ordinary_key(13)});
  EXPECT_FALSE(window_.full_screen());
}

TEST_F(SdlKeyboardTest, ClosingTheWindowEndsTheProgram) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  console::sdl::SdlKeyboard keyboard(window_, terminal_event_, nullptr);
  std::deque<console::Key> keys;
  try {
    keyboard.wait_for_keys(keys, 1000);
    // Reached only if the wait returns instead of throwing, which the queued close must prevent.
    ADD_FAILURE() << "the wait went on";
  } catch (const console::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST_F(SdlKeyboardTest, ATerminatingSignalInterruptsTheWait) {
  push_terminal(console::sdl::TerminalEvent::signal, SIGTERM);
  console::sdl::SdlKeyboard keyboard(window_, terminal_event_, nullptr);
  std::deque<console::Key> keys;
  try {
    // The signal number pushed in data1 must come back in the exception, whose type tells a signal
    // from a closed window.
    keyboard.wait_for_keys(keys, 1000);
    ADD_FAILURE() << "the wait went on";
  } catch (const console::ProgramInterrupted& interrupted) {
    EXPECT_EQ(interrupted.signal_number, SIGTERM);
  }
}

TEST_F(SdlKeyboardTest, AWaitWithoutKeysSleepsItsTime) {
  console::sdl::SdlKeyboard keyboard(window_, terminal_event_, nullptr);
  std::deque<console::Key> keys;
  const auto start = std::chrono::steady_clock::now();
  // The time is no whole number of milliseconds on purpose of the lower bound: a wait cut down to
  // 30 ms would fail it. The 20 ms allowed above leave room for late waking.
  keyboard.wait_for_keys_us(keys, 30500);
  const auto slept_us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
  EXPECT_TRUE(keys.empty());
  EXPECT_GE(slept_us, 30500);
  EXPECT_LT(slept_us, 30500 + 20000);
}

}  // namespace
