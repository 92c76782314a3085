#include "console/sdl/sdl_window.h"

#include <SDL.h>

#include <unistd.h>
#include <cstdlib>

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

#include "console/graphics/window_layout.h"
#include "console/sdl/window_manager.h"
#include "console/terminal_keyboard/foreground_terminal.h"

namespace console::sdl {
namespace {

std::uint32_t argb(const Rgb& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.red) << 16 |
         static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// The part of the display that panels and docks leave free.
Area usable_area(int display_index) {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(display_index, &r) != 0 &&
      SDL_GetDisplayBounds(display_index, &r) != 0) {
    return {0, 0, largest_window_width_px, largest_window_height_px};
  }
  return {r.x, r.y, r.w, r.h};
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
  if (terminal::is_foreground_terminal(STDOUT_FILENO)) {
    constexpr char home_and_clear[] = "\x1b[H\x1b[2J";
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, home_and_clear, sizeof home_and_clear - 1);
  }
  if (!notes_after_clearing_.empty()) {
    std::cerr << notes_after_clearing_ << std::flush;
    notes_after_clearing_.clear();
  }
}

void SdlWindow::open() {
  const Area place = opening_window(usable_area(0), {});
  window_ = SDL_CreateWindow("VELTRACOR", place.x, place.y, place.width_px, place.height_px,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    fail("cannot open the title window");
  }
  windowed_place_ = place;
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
    SDL_SetWindowMaximumSize(window_, screen.w, screen.h);
  }
  if (full_screen_) {
    apply_full_screen();
  }
  create_renderer();
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               screen_width_px, screen_height_px);
  if (picture_ == nullptr) {
    fail("cannot make the title picture");
  }
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  SDL_ShowWindow(window_);
}

void SdlWindow::create_renderer() {
  // A 320 x 200 picture is drawn in software with less processor time and
  // far less memory than a graphics driver costs, above all where that
  // driver is itself emulated (Xvfb, remote desktops, virtual machines):
  // no OpenGL, not even for the window's own framebuffer. No vertical sync
  // either: a present must not hold up the beat. SDL_RENDER_DRIVER still
  // chooses another renderer.
  const bool driver_chosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  if (!driver_chosen) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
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
}

void SdlWindow::fit_frame_to_desktop() {
  if (window_ == nullptr || frame_fitted_ || full_screen_) {
    return;
  }
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top_px, &frame.left_px, &frame.bottom_px,
                               &frame.right_px) != 0 ||
      frame == WindowFrame{}) {
    return;  // not framed (yet)
  }
  frame_fitted_ = true;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const Area place = opening_window(usable_area(display), frame);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w > place.width_px || h > place.height_px) {
    SDL_SetWindowSize(window_, place.width_px, place.height_px);
    SDL_SetWindowPosition(window_, place.x, place.y);
  }
}

bool SdlWindow::keep_within_display() {
  SDL_Rect screen{};
  if (window_ == nullptr ||
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) {
    return false;
  }
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= screen.w && h <= screen.h) {
    return false;
  }
  SDL_SetWindowSize(window_, std::min(w, screen.w), std::min(h, screen.h));
  return true;
}

void SdlWindow::toggle_full_screen() {
  full_screen_ = !full_screen_;
  if (window_ == nullptr) {
    return;  // it opens as chosen
  }
  if (full_screen_) {
    SDL_GetWindowPosition(window_, &windowed_place_.x, &windowed_place_.y);
    SDL_GetWindowSize(window_, &windowed_place_.width_px, &windowed_place_.height_px);
  }
  apply_full_screen();
  redraw();
}

void SdlWindow::apply_full_screen() {
  if (desktop_does_full_screen(window_)) {
    if (SDL_SetWindowFullscreen(window_, full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      full_screen_ = !full_screen_;
    }
    return;
  }
  // Nobody frames or places windows: a borderless window over the whole
  // display is full screen, and the old place brings the window back.
  SDL_SetWindowBordered(window_, full_screen_ ? SDL_FALSE : SDL_TRUE);
  SDL_Rect screen{};
  if (full_screen_ &&
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_RaiseWindow(window_);
    return;
  }
  full_screen_ = false;
  SDL_SetWindowSize(window_, windowed_place_.width_px, windowed_place_.height_px);
  SDL_SetWindowPosition(window_, windowed_place_.x, windowed_place_.y);
}

void SdlWindow::present(const DisplayMemory& memory, const GraphicsPalette& palette,
                        const GraphicsText&) {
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
  const Area box = letterbox(output_w, output_h);
  const SDL_Rect target{box.x, box.y, box.width_px, box.height_px};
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
