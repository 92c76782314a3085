#pragma once

#include <cstdint>

namespace console::sdl {

// What a terminal event carries in its SDL user event code: a terminating
// signal or the terminal going away (data1 the signal's number).
enum class TerminalEvent : std::int32_t { signal = 1 };

}  // namespace console::sdl
