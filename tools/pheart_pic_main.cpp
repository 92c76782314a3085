// Draws the title picture and writes it as PHEART.PIC to the path given.

#include <fstream>
#include <iostream>

#include "console/graphics/screen_image.h"
#include "tools/title_picture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pheart_pic OUTPUT_PATH\n";
    return 2;
  }
  const std::string bytes = console::screen_image_file_bytes(tools::draw_title_picture());
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "pheart_pic: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
