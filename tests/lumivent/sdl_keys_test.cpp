/*
 * Checks how keys from an SDL window become the console's keys: by key code for those that type no
 * character, by text for the rest, and through the packing that carries a key in an event.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "console/sdl/sdl_key_map.h"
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
      {SDLK_UP,       console::extended_key(72)},
      {SDLK_F1,       console::extended_key(59)},
      {SDLK_F10,      console::extended_key(68)},
      {SDLK_DELETE,   console::extended_key(83)},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(console::sdl::key_for_keycode(c.keycode), c.key) << c.keycode;
  }
  // SDL reports a letter both as a key and as text, so a key here as well would double it.
  EXPECT_FALSE(console::sdl::key_for_keycode(SDLK_a).has_value());  // arrives as text
}

TEST(SdlKeyMap, TypedTextBecomesCodePage437) {
  EXPECT_EQ(console::sdl::key_for_text("a"), "a");
  EXPECT_EQ(console::sdl::key_for_text("?"), "?");
  EXPECT_EQ(console::sdl::key_for_text("\xC3\xA9"), std::string(1, '\x82'));  // e acute
  EXPECT_FALSE(console::sdl::key_for_text("\xE2\x82\xAC").has_value());       // the euro sign
  EXPECT_FALSE(console::sdl::key_for_text("ab").has_value());
}

TEST(TerminalEvent, KeysSurviveThePacking) {
  // The last two are edge values: a byte above 127, which sign extension would spoil, and a code
  // of 0.
  for (const console::Key& key : {console::ordinary_key(13), console::extended_key(72),
                                  console::Key(1, '\xFF'), console::extended_key(0)}) {
    EXPECT_EQ(console::sdl::unpack_key(console::sdl::pack_key(key)), key);
  }
}

}  // namespace
