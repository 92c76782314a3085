#include "lumivent/wait_seconds.h"

#include "console/graphics/elapsed_seconds.h"

namespace lumivent {

void wait_seconds(console::GraphicsConsole& console, float duration_s) {
  console::ElapsedSeconds elapsed(console.clock_seconds());
  // Showing the screen is part of the wait, so it does not lengthen the beat.
  console.show();
  elapsed.update(console.clock_seconds());
  while (!elapsed.reached(duration_s)) {
    console.pause_us(elapsed.remaining_us(duration_s));
    elapsed.update(console.clock_seconds());
  }
}

}  // namespace lumivent
