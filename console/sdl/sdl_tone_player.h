#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>

#include "console/graphics/graphics_ports.h"
#include "console/graphics/square_wave.h"

namespace console::sdl {

// The speaker on an SDL audio device: square waves, played one after
// another by the audio thread. The device's buffers are about as long as a
// thump, as SDL's audio thread wakes once a buffer, tone or none; each tone
// sounds one buffer after it was queued, timed from the audio thread's last
// buffer, so that where buffers fall does not shift the beat. Audio that
// cannot be opened leaves the title silent; that is said once on `notes`.
class SdlTonePlayer : public TonePort {
 public:
  explicit SdlTonePlayer(std::ostream& notes);
  ~SdlTonePlayer() override;
  SdlTonePlayer(const SdlTonePlayer&) = delete;
  SdlTonePlayer& operator=(const SdlTonePlayer&) = delete;

  void queue_tone(int tone_hz, double duration_ticks) override;
  bool silent() const { return device_ == 0; }

 private:
  using Clock = std::chrono::steady_clock;
  // Where the last buffer began in the stream, and when it was asked for.
  struct BufferMark {
    long long position = 0;
    Clock::time_point when;
  };

  static void fill(void* self, std::uint8_t* stream, int length_bytes);
  long long sample_to_start_at(Clock::time_point queued) const;

  std::uint32_t device_ = 0;
  int sample_rate_hz_ = 0;
  int buffer_samples_ = 0;
  SquareWave wave_;
  std::optional<BufferMark> last_buffer_;  // both under the device's lock
};

}  // namespace console::sdl
