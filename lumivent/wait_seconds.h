#pragma once

#include "console/graphics/graphics_console.h"

namespace lumivent {

// Shows the screen, then waits `duration_s` seconds by the console's clock,
// sleeping between readings; the wait counts elapsed time, so midnight does
// not stretch it.
// Keys typed meanwhile stay queued for the next poll_key.
void wait_seconds(console::GraphicsConsole& console, float duration_s);

}  // namespace lumivent
