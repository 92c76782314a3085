#include "console/sdl/sdl_window.h"

#include <SDL.h>

#include <unistd.h>
#include <cstdlib>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace console::sdl {
namespace {

// clang-format off
constexpr int window_width_px  = 960;
constexpr int window_height_px = 720;
// clang-format on

std::uint32_t argb(const Rgb& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.red) << 16 |
         static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// The largest 4:3 rectangle in the middle of the output.
SDL_Rect four_by_three(int width_px, int height_px) {
  const int w = std::min(width_px, height_px * 4 / 3);
  const int h = w * 3 / 4;
  return {(width_px - w) / 2, (height_px - h) / 2, w, h};
}

int whole_multiple(int target_px, int size_px) {
  return std::max(1, (target_px + size_px - 1) / size_px);
}

}  // namespace

SdlWindow::~SdlWindow() {
  if (enlarged_ != nullptr) {
    SDL_DestroyTexture(enlarged_);
  }
  if (picture_ != nullptr) {
    SDL_DestroyTexture(picture_);
  }
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
}

void SdlWindow::clear_text_screen() {
  if (isatty(STDOUT_FILENO)) {
    constexpr char home_and_clear[] = "\x1b[H\x1b[2J";
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, home_and_clear, sizeof home_and_clear - 1);
  }
}

void SdlWindow::open() {
  window_ = SDL_CreateWindow("VELTRACOR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             window_width_px, window_height_px, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    fail("cannot open the title window");
  }
  // No vertical sync: a present must not hold up the beat. A 320 x 200
  // picture is drawn in software with less processor time than a graphics
  // driver round trip costs where that driver is itself emulated (remote
  // desktops, virtual machines); SDL_RENDER_DRIVER still chooses another.
  const bool driver_chosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  renderer_ =
      SDL_CreateRenderer(window_, -1,
                         driver_chosen ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE
                                       : SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    fail("cannot draw in the title window");
  }
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               screen_width_px, screen_height_px);
  if (picture_ == nullptr) {
    fail("cannot make the title picture");
  }
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
}

void SdlWindow::present(const DisplayMemory& memory, const GraphicsPalette& palette) {
  if (window_ == nullptr) {
    open();
  }
  const std::array<Rgb, 4> colours = palette_colours(palette);
  const std::array<std::uint32_t, 4> texel_of{argb(colours[0]), argb(colours[1]), argb(colours[2]),
                                              argb(colours[3])};
  for (int y = 0; y < screen_height_px; ++y) {
    for (int x = 0; x < screen_width_px; ++x) {
      texels_[static_cast<std::size_t>(y * screen_width_px + x)] =
          texel_of[static_cast<std::size_t>(memory.pixel(x, y))];
    }
  }
  SDL_UpdateTexture(picture_, nullptr, texels_.data(), screen_width_px * 4);
  redraw();
}

void SdlWindow::fit_enlarged_texture(int width_px, int height_px) {
  if (enlarged_ != nullptr && enlarged_width_px_ == width_px && enlarged_height_px_ == height_px) {
    return;
  }
  if (enlarged_ != nullptr) {
    SDL_DestroyTexture(enlarged_);
  }
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width_px, height_px);
  enlarged_width_px_ = width_px;
  enlarged_height_px_ = height_px;
  if (enlarged_ != nullptr) {
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  }
}

void SdlWindow::redraw() {
  if (window_ == nullptr) {
    return;
  }
  int output_w = 0;
  int output_h = 0;
  SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
  const SDL_Rect target = four_by_three(output_w, output_h);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  SDL_Texture* shown = picture_;
  if ((info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 && target.w > 0 && target.h > 0) {
    fit_enlarged_texture(screen_width_px * whole_multiple(target.w, screen_width_px),
                         screen_height_px * whole_multiple(target.h, screen_height_px));
    if (enlarged_ != nullptr && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      shown = enlarged_;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

}  // namespace console::sdl
