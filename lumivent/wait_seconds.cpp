#include "lumivent/wait_seconds.h"

#include "console/graphics/elapsed_seconds.h"

namespace lumivent {

void wait_seconds(console::GraphicsConsole& console, float duration_s) {
  // The wait counts from when the screen is seen: opening the window at the
  // first picture takes nothing from its hold.
  console.show();
  console::ElapsedSeconds elapsed(console.clock_seconds());
  while (!elapsed.reached(duration_s)) {
    console.pause_us(elapsed.remaining_us(duration_s));
    elapsed.update(console.clock_seconds());
  }
}

}  // namespace lumivent
