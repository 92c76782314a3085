// The yardstick of the title's cost: the least an SDL program does to show
// the title. It opens the same 960 x 720 window with the software renderer
// and presents one 320 x 200 streaming texture at the title's rate, 3.33
// pictures a second, until it is closed or killed.
#include <SDL.h>

#include <cstdint>
#include <vector>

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
  std::vector<std::uint32_t> texels(320 * 200, 0xFF000000u);
  const SDL_Rect target{0, 60, 960, 600};
  for (std::uint32_t frame = 0;; ++frame) {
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
