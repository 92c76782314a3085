#pragma once

#include <cstdint>
#include <ostream>

#include "console/graphics/graphics_ports.h"
#include "console/graphics/square_wave.h"

namespace console::sdl {

// The speaker on an SDL audio device: square waves, played one after
// another by the audio thread. Audio that cannot be opened leaves the
// title silent; that is said once on `notes`.
class SdlTonePlayer : public TonePort {
 public:
  explicit SdlTonePlayer(std::ostream& notes);
  ~SdlTonePlayer() override;
  SdlTonePlayer(const SdlTonePlayer&) = delete;
  SdlTonePlayer& operator=(const SdlTonePlayer&) = delete;

  void queue_tone(int tone_hz, double duration_ticks) override;
  bool silent() const { return device_ == 0; }

 private:
  static void fill(void* self, std::uint8_t* stream, int length_bytes);

  std::uint32_t device_ = 0;
  SquareWave wave_;
};

}  // namespace console::sdl
