#pragma once

#include <array>
#include <cstdint>

#include "console/graphics/graphics_ports.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace console::sdl {

// The window titled "VELTRACOR" that shows the display memory as a 4:3
// picture. Pixels stay square-edged: the picture is first enlarged by whole
// numbers (every pixel row equally high), then smoothed down to the 4:3
// rectangle. The window opens with the first picture.
class SdlWindow : public GraphicsDisplayPort {
 public:
  SdlWindow() = default;
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void clear_text_screen() override;
  void present(const DisplayMemory& memory, const GraphicsPalette& palette) override;
  // Draws the last picture again, after the window was uncovered or resized.
  void redraw();

 private:
  void open();
  void fit_enlarged_texture(int width_px, int height_px);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;   // 320 x 200, one texel a pixel
  SDL_Texture* enlarged_ = nullptr;  // whole multiples of it, when the renderer can
  int enlarged_width_px_ = 0;
  int enlarged_height_px_ = 0;
  std::array<std::uint32_t, screen_width_px * screen_height_px> texels_{};
};

}  // namespace console::sdl
