/*
 * Translates SDL input into PC keys in two ways: key codes are looked up in two tables, and typed
 * text is converted to code page 437. A key code found in neither table gives nothing, which keeps
 * a letter from counting twice, once as a key press and once as text.
 */
#include "console/sdl/sdl_key_map.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "console/screen/codepage437.h"

namespace console::sdl {
namespace {

struct OrdinaryKey {
  SDL_Keycode keycode;
  char code;
};

struct ExtendedKey {
  SDL_Keycode keycode;
  int scan_code;
};

// clang-format off
constexpr OrdinaryKey ordinary_keys[] = {
    {SDLK_RETURN,    key::enter},
    {SDLK_KP_ENTER,  key::enter},
    {SDLK_ESCAPE,    key::escape},
    {SDLK_BACKSPACE, key::backspace},
    {SDLK_TAB,       key::tab},
};

constexpr ExtendedKey extended_keys[] = {
    {SDLK_HOME,     scan::home},
    {SDLK_UP,       scan::up},
    {SDLK_PAGEUP,   scan::page_up},
    {SDLK_LEFT,     scan::left},
    {SDLK_RIGHT,    scan::right},
    {SDLK_END,      scan::end},
    {SDLK_DOWN,     scan::down},
    {SDLK_PAGEDOWN, scan::page_down},
    {SDLK_INSERT,   scan::insert},
    {SDLK_DELETE,   scan::del},
    {SDLK_F1,       scan::f1},
    {SDLK_F2,       scan::f2},
    {SDLK_F3,       scan::f3},
    {SDLK_F4,       scan::f4},
    {SDLK_F5,       scan::f5},
    {SDLK_F6,       scan::f6},
    {SDLK_F7,       scan::f7},
    {SDLK_F8,       scan::f8},
    {SDLK_F9,       scan::f9},
    {SDLK_F10,      scan::f10},
};
// clang-format on

}  // namespace

std::optional<Key> key_for_keycode(int sdl_keycode) {
  for (const OrdinaryKey& k : ordinary_keys) {
    if (k.keycode == sdl_keycode) {
      return ordinary_key(k.code);
    }
  }
  for (const ExtendedKey& k : extended_keys) {
    if (k.keycode == sdl_keycode) {
      return extended_key(k.scan_code);
    }
  }
  return std::nullopt;
}

// Return is also in ordinary_keys, so a caller must ask this before key_for_keycode, or Alt+Enter
// would reach the program as Enter. F11 counts with any modifiers.
bool is_full_screen_switch(int sdl_keycode, int sdl_modifiers) {
  const bool alt = (sdl_modifiers & KMOD_ALT) != 0;
  const bool enter = sdl_keycode == SDLK_RETURN || sdl_keycode == SDLK_KP_ENTER;
  return sdl_keycode == SDLK_F11 || (alt && enter);
}

std::optional<Key> key_for_text(const char* utf8) {
  const std::string_view text(utf8);
  // One byte means one character the code page has: "é" is a key, while "ab" gives two bytes and
  // is refused. A character outside the code page also gives "?", so the original text tells it
  // from a typed question mark.
  const std::string cp437 = cp437::from_utf8(text);
  // from_utf8 writes '?' for what the code page lacks.
  if (cp437.size() != 1 || (cp437 == "?" && text != "?")) {
    return std::nullopt;
  }
  return Key(cp437);
}

}  // namespace console::sdl
