/*
 * Finds the picture on show at a given moment, as the last snapshot not later than it.
 */
#include "tests/fakes/recording_display.h"

namespace test {

const console::DisplayMemory* RecordingDisplay::shown_at(long long elapsed_ms) const {
  const console::DisplayMemory* shown = nullptr;
  for (const Snapshot& s : snapshots) {
    if (s.at_ms <= elapsed_ms) {
      shown = &s.memory;
    }
  }
  // Null when nothing had been shown yet; otherwise it points into `snapshots`, so a later present
  // may invalidate it.
  return shown;
}

}  // namespace test
