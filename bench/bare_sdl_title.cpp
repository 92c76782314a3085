// The yardstick of the title's cost: the least an SDL program does to show
// and sound the title. It opens the same 960 x 720 window with the software
// renderer and presents one 320 x 200 streaming texture at the title's
// rate, 3.33 pictures a second, and sounds a 0.1 s tone each beat (every
// 0.6 s) on an audio device of SDL's own buffer size, through SDL's queue,
// until it is closed or killed. Without audio it runs silent.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace {

// clang-format off
constexpr int    sample_rate_hz = 44100;
constexpr int    tone_hz        = 37;     // the title's thump
constexpr double tone_s         = 0.1;
constexpr int    frames_a_beat  = 2;      // 0.6 s
// clang-format on

std::vector<std::int16_t> square_wave() {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(sample_rate_hz * tone_s));
  const int half_period = sample_rate_hz / tone_hz / 2;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = (static_cast<int>(i) / half_period) % 2 == 0 ? 8000 : -8000;
  }
  return samples;
}

SDL_AudioDeviceID open_audio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return 0;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate_hz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) {
    SDL_PauseAudioDevice(device, 0);
  }
  return device;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return 1;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window =
      SDL_CreateWindow("BARE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
  if (window == nullptr || renderer == nullptr || picture == nullptr) {
    return 1;
  }
  const SDL_AudioDeviceID audio = open_audio();
  const std::vector<std::int16_t> tone = square_wave();
  std::vector<std::uint32_t> texels(320 * 200, 0xFF000000u);
  const SDL_Rect target{0, 60, 960, 600};
  for (std::uint32_t frame = 0;; ++frame) {
    if (audio != 0 && frame % frames_a_beat == 0) {
      SDL_QueueAudio(audio, tone.data(), static_cast<Uint32>(tone.size() * sizeof tone[0]));
    }
    texels[frame % texels.size()] = 0xFFFFFFFFu;  // a change, as each beat brings
    SDL_UpdateTexture(picture, nullptr, texels.data(), 320 * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, &target);
    SDL_RenderPresent(renderer);
    const Uint64 next = SDL_GetTicks64() + 300;  // 3.33 a second
    SDL_Event event;
    while (SDL_GetTicks64() < next) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(next - SDL_GetTicks64())) == 1 &&
          event.type == SDL_QUIT) {
        return 0;
      }
    }
  }
}
