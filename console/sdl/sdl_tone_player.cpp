#include "console/sdl/sdl_tone_player.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "console/sdl/quiet_standard_error.h"

namespace console::sdl {
namespace {

// clang-format off
constexpr int    sample_rate_hz = 44100;
constexpr Uint16 buffer_samples = 1024;  // about 23 ms, a thump's length
// clang-format on

}  // namespace

SdlTonePlayer::SdlTonePlayer(std::ostream& notes)
    : sample_rate_hz_(sample_rate_hz), buffer_samples_(buffer_samples), wave_(sample_rate_hz) {
  // The sound libraries talk on standard error while they look for a device.
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    notes << "lumivent: no sound: " << SDL_GetError() << "\n";
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate_hz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = buffer_samples;
  wanted.callback = &SdlTonePlayer::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    notes << "lumivent: no sound: " << SDL_GetError() << "\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sample_rate_hz_ = obtained.freq;
  buffer_samples_ = obtained.samples;
  wave_ = SquareWave(sample_rate_hz_);
  SDL_PauseAudioDevice(device_, 0);
}

SdlTonePlayer::~SdlTonePlayer() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlTonePlayer::queue_tone(int tone_hz, double duration_ticks) {
  if (device_ == 0) {
    return;
  }
  const Clock::time_point queued = Clock::now();
  SDL_LockAudioDevice(device_);
  wave_.queue(tone_hz, duration_ticks, sample_to_start_at(queued));
  SDL_UnlockAudioDevice(device_);
}

// One buffer after the moment it was queued, on the audio thread's clock:
// the buffer after the next begins one buffer after the last began.
long long SdlTonePlayer::sample_to_start_at(Clock::time_point queued) const {
  if (!last_buffer_) {
    return 0;  // no buffer asked for yet: at once
  }
  const double since_s = std::chrono::duration<double>(queued - last_buffer_->when).count();
  return last_buffer_->position + buffer_samples_ +
         std::llround(std::max(0.0, since_s) * sample_rate_hz_);
}

void SdlTonePlayer::fill(void* self, std::uint8_t* stream, int length_bytes) {
  auto* player = static_cast<SdlTonePlayer*>(self);
  player->last_buffer_ = BufferMark{player->wave_.position(), Clock::now()};
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  player->wave_.render(
      std::span<std::int16_t>(samples, static_cast<std::size_t>(length_bytes) / 2));
}

}  // namespace console::sdl
