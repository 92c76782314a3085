#pragma once

#include <cstdint>
#include <deque>
#include <span>

namespace console {

// Turns queued tones into samples of a square wave, the speaker's sound.
// A tone plays whole periods, at least one: a thump shorter than its own
// period (37 Hz for 0.4 ticks) still sounds at its pitch, and every tone
// ends where the wave crosses back to rest, without a click.
class SquareWave {
 public:
  // clang-format off
  static constexpr std::int16_t amplitude = 6000;
  // clang-format on

  explicit SquareWave(int sample_rate_hz) : sample_rate_hz_(sample_rate_hz) {}

  // rest_tone_hz gives silence of the duration. The tone starts once the
  // tones queued before it have ended, and not before the stream's sample
  // `not_before` (counted from the first sample rendered): until then the
  // stream is silent.
  void queue(int tone_hz, double duration_ticks, long long not_before = 0);
  // Fills `out` with the next samples; silence once the queue runs dry.
  void render(std::span<std::int16_t> out);
  bool idle() const { return tones_.empty(); }
  // The samples rendered so far.
  long long position() const { return position_; }

  // How many samples a tone of these values lasts.
  long long length_samples(int tone_hz, double duration_ticks) const;

 private:
  struct Tone {
    int tone_hz;
    long long length_samples;
    long long played_samples;
    long long not_before;
  };
  std::int16_t sample_of(const Tone& tone) const;

  int sample_rate_hz_;
  std::deque<Tone> tones_;
  long long position_ = 0;
};

}  // namespace console
