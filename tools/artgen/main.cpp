// glimmerfall-artgen <out-dir>: writes elka3.png (the room photograph) and Presents36x36.png (the
// gift sheet) into <out-dir>. Everything is painted by code from fixed seeds, so every run writes
// the same bytes.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/artgen/gift_sheet.h"
#include "tools/artgen/photograph.h"
#include "tools/artgen/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: glimmerfall-artgen <out-dir>\n";
    return 2;
  }
  const std::string outDir = argv[1];
  // Painting takes a while; refuse a folder that is not there before doing it.
  if (!std::filesystem::is_directory(outDir)) {
    std::cerr << "glimmerfall-artgen: no folder " << outDir << "\n";
    return 1;
  }
  try {
    artgen::WritePng(outDir + "/elka3.png", artgen::PaintPhotograph(),
                     artgen::ColourTagging::kSrgbGamma22);
    artgen::WritePng(outDir + "/Presents36x36.png", artgen::PaintGiftSheet(),
                     artgen::ColourTagging::kNone);
  } catch (const std::exception& error) {
    std::cerr << "glimmerfall-artgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
