/*
 * Keeps tones in a queue and renders them sample by sample. queue fixes a tone's length in samples
 * at once; render plays the front tone, counts its progress in played_samples and advances
 * position_ through silence too, which is the clock that not_before is measured against.
 */
#include "console/graphics/square_wave.h"

#include <algorithm>
#include <cmath>

#include "console/graphics/graphics_ports.h"

namespace console {

long long SquareWave::length_samples(int tone_hz, double duration_ticks) const {
  const double duration_s = duration_ticks / clock_ticks_per_s;
  if (tone_hz == rest_tone_hz) {
    return std::llround(duration_s * sample_rate_hz_);
  }
  // At 1000 Hz, 0.0205 s is 20.5 periods and becomes 21, or 926 samples at a rate of 44100. The
  // small subtraction stops a rounding error from adding a period to a whole number.
  const double periods = std::max(1.0, std::ceil(duration_s * tone_hz - 1e-9));
  return std::llround(periods * sample_rate_hz_ / tone_hz);
}

void SquareWave::queue(int tone_hz, double duration_ticks, long long not_before) {
  if (tone_hz <= 0 || duration_ticks <= 0) {
    return;
  }
  tones_.push_back({tone_hz, length_samples(tone_hz, duration_ticks), 0, not_before});
}

std::int16_t SquareWave::sample_of(const Tone& tone) const {
  if (tone.tone_hz == rest_tone_hz) {
    return 0;
  }
  // Twice the phase, in half periods: even halves high, odd halves low.
  const long long half_periods = tone.played_samples * 2LL * tone.tone_hz / sample_rate_hz_;
  return half_periods % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
}

void SquareWave::render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    // A loop, because a very short rest can have a length of 0 samples and must not use one up.
    while (!tones_.empty() && tones_.front().played_samples >= tones_.front().length_samples) {
      tones_.pop_front();
    }
    if (tones_.empty() || position_ < tones_.front().not_before) {
      sample = 0;
    } else {
      Tone& tone = tones_.front();
      sample = sample_of(tone);
      ++tone.played_samples;
    }
    ++position_;
  }
}

}  // namespace console
