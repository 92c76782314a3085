#include "console/sdl/sdl_tone_player.h"

#include <SDL.h>

#include <span>

#include "console/sdl/quiet_standard_error.h"

namespace console::sdl {
namespace {

// clang-format off
constexpr int    sample_rate_hz = 44100;
constexpr Uint16 buffer_samples = 512;  // about 12 ms: a thump starts without delay
// clang-format on

}  // namespace

SdlTonePlayer::SdlTonePlayer(std::ostream& notes) : wave_(sample_rate_hz) {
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
  SDL_LockAudioDevice(device_);
  wave_.queue(tone_hz, duration_ticks);
  SDL_UnlockAudioDevice(device_);
}

void SdlTonePlayer::fill(void* self, std::uint8_t* stream, int length_bytes) {
  auto* player = static_cast<SdlTonePlayer*>(self);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  player->wave_.render(
      std::span<std::int16_t>(samples, static_cast<std::size_t>(length_bytes) / 2));
}

}  // namespace console::sdl
