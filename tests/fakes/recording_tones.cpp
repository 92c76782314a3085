#include "tests/fakes/recording_tones.h"

namespace test {

std::vector<long long> RecordingTones::beat_starts_ms() const {
  std::vector<long long> starts;
  for (const QueuedTone& tone : tones) {
    // The opening thump is 0.4 ticks; the double thump's 37 Hz part is 0.1.
    if (tone.tone_hz == 37 && tone.duration_ticks > 0.3) {
      starts.push_back(tone.at_ms);
    }
  }
  return starts;
}

}  // namespace test
