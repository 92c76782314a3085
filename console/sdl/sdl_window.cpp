/*
 * Scales a four-colour picture straight into an SDL window's own surface and sends the window the
 * rows that changed. present() opens the window on first use, compares the new picture with shown_
 * and passes the difference to paint(); redraw() paints shown_ again from the top.
 * painted_surface_ and colours_ record what the surface was last painted with, so a new surface or
 * palette leads to a whole repaint. full_screen_ is a wish until the window exists and its state
 * afterwards, and windowed_place_ is the way back.
 */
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

// Alpha is fixed at opaque: red 1, green 2, blue 3 become 0xFF010203.
std::uint32_t argb(const Rgb& c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.red) << 16 |
         static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

// SDL_GetError() tells of the latest failure, so call this before any other SDL call can replace
// the message.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// The part of the display that panels and docks leave free.
Area usable_area(int display_index) {
  SDL_Rect r{};
  // The second call runs only if the first fails: the whole display stands in for its free part,
  // and the largest window size for a display that cannot be measured.
  if (SDL_GetDisplayUsableBounds(display_index, &r) != 0 &&
      SDL_GetDisplayBounds(display_index, &r) != 0) {
    return {0, 0, largest_window_width_px, largest_window_height_px};
  }
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

SdlWindow::~SdlWindow() {
  // The window's surface is destroyed along with it, so painted_surface_ is not freed separately.
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
}

void SdlWindow::clear_text_screen() {
  if (terminal::is_foreground_terminal(STDOUT_FILENO)) {
    constexpr char home_and_clear[] = "\x1b[H\x1b[2J";
    // Written past the stream buffers; the - 1 drops the string's closing zero byte, leaving 7
    // bytes.
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, home_and_clear, sizeof home_and_clear - 1);
  }
  if (!notes_after_clearing_.empty()) {
    // The notes go out even when nothing was cleared, and emptying them keeps a second call from
    // repeating them.
    std::cerr << notes_after_clearing_ << std::flush;
    notes_after_clearing_.clear();
  }
}

void SdlWindow::open() {
  // No frame exists yet, so its size counts as zero here; fit_frame_to_desktop() makes up for it
  // later.
  const Area place = opening_window(usable_area(0), {});
  // Hidden until the size limit and full screen are settled, so that it first appears in its final
  // state.
  window_ = SDL_CreateWindow("VELTRACOR", place.x, place.y, place.width_px, place.height_px,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    fail("cannot open the title window");
  }
  windowed_place_ = place;
  SDL_Rect screen{};
  // SDL gives a negative index when it cannot tell the display; display 0 is used then.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
    SDL_SetWindowMaximumSize(window_, screen.w, screen.h);
  }
  if (full_screen_) {
    apply_full_screen();
  }
  // A 320 x 200 picture is drawn in software with less processor time and
  // far less memory than a graphics driver costs, above all where that
  // driver is itself emulated (Xvfb, remote desktops, virtual machines):
  // no OpenGL, not even for the window's own framebuffer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_ShowWindow(window_);
}

void SdlWindow::fit_frame_to_desktop() {
  // Done once, and not in full screen. While no frame is reported frame_fitted_ stays false, so a
  // later call tries again.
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
  // Only shrinks: a window that already fits with its frame keeps both its size and its place.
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
  // Each side is limited by itself: 3000 x 700 on a 1920 x 1080 display becomes 1920 x 700.
  SDL_SetWindowSize(window_, std::min(w, screen.w), std::min(h, screen.h));
  return true;
}

void SdlWindow::toggle_full_screen() {
  full_screen_ = !full_screen_;
  if (window_ == nullptr) {
    return;  // it opens as chosen
  }
  // The place is saved before the window leaves it. On the way back it must not be saved, or the
  // full-screen size would replace it.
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
      // The switch was refused, so the flag returns to the state the window is still in.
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
  // Also reached when the display's bounds cannot be read, so the flag is cleared to match the
  // windowed size set next.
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
  std::array<std::uint32_t, 4> wanted{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    wanted[i] = argb(colours[i]);
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // shown_ and colours_ are still the old ones here, so the next call finds the same difference
  // again and nothing is lost.
  if (surface == nullptr) {
    return;
  }
  // Each beat changes a few rows: only those are scaled and sent.
  const bool whole = surface != painted_surface_ || wanted != colours_;
  // The comparison needs the old shown_, so it comes before the copy below.
  const RowSpan changed = whole ? RowSpan{0, screen_height_px} : changed_rows(shown_, memory);
  shown_ = memory;
  colours_ = wanted;
  paint(surface, changed);
}

void SdlWindow::redraw() {
  if (window_ == nullptr) {
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;  // the window is being resized; its next event draws again
  }
  paint(surface, {0, screen_height_px});
}

// `changed` counts rows of the unscaled picture. A span of all of them also blackens the bars
// around the picture and sends the whole window.
void SdlWindow::paint(SDL_Surface* surface, RowSpan changed) {
  const Area box = letterbox(surface->w, surface->h);
  const bool whole = changed == RowSpan{0, screen_height_px};
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  // With no room for the picture or no changed row there is nothing to scale, but a whole repaint
  // must still send the black fill.
  if (box.width_px <= 0 || box.height_px <= 0 || changed.first >= changed.end) {
    painted_surface_ = surface;
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    }
    return;
  }
  // Counted in rows of the scaled picture, from the top of `box`, unlike `changed`.
  RowSpan rows{};
  // RGB888 has the same layout with the top byte unused, so the colours can be written to either
  // format as they are.
  const bool same_format = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                           surface->format->format == SDL_PIXELFORMAT_RGB888;
  if (same_format && SDL_LockSurface(surface) == 0) {
    // The pitch is in bytes and a pixel takes 4: with a pitch of 3840 a row is 960 pixels, so a
    // box at x 0, y 10 starts at pixel 9600.
    auto* first =
        static_cast<std::uint32_t*>(surface->pixels) + box.y * (surface->pitch / 4) + box.x;
    rows = scale_picture(shown_, colours_, box.width_px, box.height_px, first, surface->pitch / 4,
                         changed);
    SDL_UnlockSurface(surface);
  } else if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, box.width_px, box.height_px,
                                                                   32, SDL_PIXELFORMAT_ARGB8888)) {
    // Another pixel format: painted aside, then converted by SDL's blit.
    scale_picture(shown_, colours_, box.width_px, box.height_px,
                  static_cast<std::uint32_t*>(picture->pixels), picture->pitch / 4);
    SDL_Rect target{box.x, box.y, box.width_px, box.height_px};
    SDL_BlitSurface(picture, nullptr, surface, &target);
    SDL_FreeSurface(picture);
    rows = {0, box.height_px};
  }
  painted_surface_ = surface;
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  // Moved from the box to the window: with box.y 40, rows 30 to 60 are sent as 30 rows from y 70.
  const SDL_Rect sent{box.x, box.y + rows.first, box.width_px, rows.end - rows.first};
  SDL_UpdateWindowSurfaceRects(window_, &sent, 1);
}

}  // namespace console::sdl
