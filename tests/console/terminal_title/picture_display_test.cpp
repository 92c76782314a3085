/*
 * Checks how a picture is placed in a terminal window and which bytes the display writes for it.
 * The placement test looks at the cells of the centred picture directly. The display test gives
 * the display the writing end of a pipe and empties the other end after each step, so each
 * expectation sees the bytes of that step alone.
 */
#include "console/terminal_title/terminal_picture_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "console/terminal_title/title_terminal_entry.h"

namespace {

using console::terminal::CellLook;
using console::terminal::ScreenPicture;

TEST(PictureDisplay, ThePictureStandsInTheMiddleOfTheTerminalsOwnColours) {
  ScreenPicture picture(2, 3);
  for (CellLook& cell : picture.cells) {
    cell.glyph = U'\u2580';
    cell.foreground = 14;
  }
  const ScreenPicture window = console::terminal_title::centred(picture, 6, 9);
  ASSERT_EQ(window.rows, 6);
  ASSERT_EQ(window.columns, 9);
  for (int row = 0; row < window.rows; ++row) {
    for (int column = 0; column < window.columns; ++column) {
      // A 2 x 3 picture in 6 x 9 cells leaves (6 - 2) / 2 = 2 rows above it and (9 - 3) / 2 = 3
      // columns to its left.
      const bool inside = row >= 2 && row < 4 && column >= 3 && column < 6;
      const CellLook& cell = window.at(row, column);
      EXPECT_EQ(cell.own_colours, !inside) << row << "," << column;
      EXPECT_EQ(cell.glyph, inside ? U'\u2580' : U' ') << row << "," << column;
    }
  }
}

// What the display writes, read from the other end of a pipe.
class WrittenBytes {
 public:
  // Without O_NONBLOCK the last read in take() would wait forever, as the writing end stays open
  // in this same process; with it, read returns -1 on an empty pipe and the loop ends.
  WrittenBytes() { EXPECT_EQ(pipe2(ends_, O_NONBLOCK), 0); }
  ~WrittenBytes() {
    close(ends_[0]);
    close(ends_[1]);
  }
  // A copy would close the same two descriptors a second time.
  WrittenBytes(const WrittenBytes&) = delete;
  WrittenBytes& operator=(const WrittenBytes&) = delete;

  int fd() const { return ends_[1]; }
  std::string take() {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(ends_[0], buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
  }

 private:
  int ends_[2] = {-1, -1};
};

// Each picture after the first sends only the cells that changed; a
// repaint sends it whole again.
TEST(PictureDisplay, SendsOnlyWhatChangedUntilARepaint) {
  const console::terminal::TerminalEntry entry =
      console::terminal_title::load_title_entry("xterm-256color", -1);
  WrittenBytes written;
  // Declared after written, so it is destroyed before the pipe's ends are closed.
  console::terminal_title::TerminalPictureDisplay display(written.fd(), entry);
  console::DisplayMemory memory;
  const console::GraphicsPalette palette;
  const console::GraphicsText text;
  display.present(memory, palette, text);
  const std::string first = written.take();
  EXPECT_NE(first.find("\x1b[H\x1b[2J"), std::string::npos) << "cleared at first";
  display.present(memory, palette, text);
  EXPECT_EQ(written.take(), "");
  for (int y = 100; y < 108; ++y) {
    for (int x = 160; x < 168; ++x) {
      memory.set_pixel(x, y, 3);
    }
  }
  display.present(memory, palette, text);
  const std::string change = written.take();
  EXPECT_GT(change.size(), 0u);
  EXPECT_LT(change.size(), 100u) << testing::PrintToString(change);
  EXPECT_EQ(change.find("\x1b[2J"), std::string::npos);
  display.repaint();
  EXPECT_NE(written.take().find("\x1b[H\x1b[2J"), std::string::npos) << "whole again";
}

}  // namespace
