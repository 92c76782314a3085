#pragma once

#include "console/graphics/graphics_console.h"
#include "tests/fakes/fake_clock.h"
#include "tests/fakes/fake_image_files.h"
#include "tests/fakes/fake_program_runner.h"
#include "tests/fakes/recording_display.h"
#include "tests/fakes/recording_tones.h"
#include "tests/fakes/scheduled_keyboard.h"

namespace test {

// A GraphicsConsole on fakes, all on one fake clock that stands at ten in
// the morning.
struct TitleRig {
  TitleRig() { clock.set_ms_since_midnight(10 * 3600 * 1000LL); }

  FakeClock clock;
  ScheduledKeyboard keyboard{clock};
  RecordingDisplay display{clock};
  RecordingTones tones{clock};
  FakeProgramRunner programs{clock};
  FakeImageFiles images;
  console::GraphicsConsole console{{display, tones, clock, keyboard, programs, images}};
};

}  // namespace test
