#include "lumivent/wait_seconds.h"

#include <cmath>

#include "console/graphics/elapsed_seconds.h"

namespace lumivent {

void wait_seconds(console::GraphicsConsole& console, float duration_s) {
  console::ElapsedSeconds elapsed(console.clock_seconds());
  while (elapsed.seconds() < duration_s) {
    const double remaining_ms = (duration_s - elapsed.seconds()) * 1000;
    console.pause_ms(static_cast<int>(std::ceil(remaining_ms)));
    elapsed.update(console.clock_seconds());
  }
}

}  // namespace lumivent
