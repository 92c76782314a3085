#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/graphics/graphics_ports.h"
#include "console/graphics/picture_scaler.h"
#include "console/graphics/window_layout.h"

struct SDL_Window;
struct SDL_Surface;

namespace console::sdl {

// The window titled "VELTRACOR" that shows the display memory as a 4:3
// picture. Pixels stay square-edged: the picture is first enlarged by whole
// numbers (every pixel row equally high), then smoothed down to the 4:3
// rectangle (console/graphics/picture_scaler.h). It is painted straight
// into the window's own framebuffer, which SDL shares with the X server:
// no renderer, no textures, no second copy of the window's pixels. The
// window opens with the first picture, as large as the desktop's usable
// area allows (at most 960 x 720) and centred, or over the whole screen.
class SdlWindow : public GraphicsDisplayPort {
 public:
  explicit SdlWindow(bool full_screen = false) : full_screen_(full_screen) {}
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Clears the terminal the title was started from, then writes the notes
  // kept for after it.
  void clear_text_screen() override;
  // Lines for standard error that the first clear_text_screen must not wipe.
  void note_after_clearing(std::string notes) { notes_after_clearing_ = std::move(notes); }
  void present(const DisplayMemory& memory, const GraphicsPalette& palette,
               const GraphicsText& text) override;
  // Draws the last picture again, after the window was uncovered or resized.
  void redraw();
  // Between the window and the desktop's full screen (F11, Alt+Enter).
  void toggle_full_screen();
  bool full_screen() const { return full_screen_; }
  // A window made larger than its display (by another X client, or where
  // no window manager holds it to its hints) is given the display's size
  // back; true then, and the picture waits for that size.
  bool keep_within_display();
  // Once the window manager has framed the window (its events tell), makes
  // it smaller where the frame would stick out of the usable area.
  void fit_frame_to_desktop();

 private:
  void open();
  // Puts the window into the state full_screen_ asks for.
  void apply_full_screen();
  // The picture's pixel rows `changed` into the surface, and on the screen.
  void paint(SDL_Surface* surface, RowSpan changed);

  SDL_Window* window_ = nullptr;
  DisplayMemory shown_;
  SDL_Surface* painted_surface_ = nullptr;  // holds shown_ whole, until it changes
  std::array<std::uint32_t, 4> colours_{};  // 0xAARRGGBB of colour numbers 0 to 3
  bool full_screen_ = false;
  bool frame_fitted_ = false;
  Area windowed_place_;
  std::string notes_after_clearing_;
};

}  // namespace console::sdl
