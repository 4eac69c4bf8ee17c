// glimmerfall-artgen <out-dir>: writes elka3.png (the room photograph) and the gift sheets
// Presents36x36.png, Presents72x72.png and Presents144x144.png into <out-dir>.
// glimmerfall-artgen --room WIDTHxHEIGHT <file>: writes the room painted for a screen of that size.
// Everything is painted by code from fixed seeds, so every run writes the same bytes.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/artgen/gift_sheet.h"
#include "tools/artgen/photograph.h"
#include "tools/artgen/png_writer.h"

namespace {

int Usage() {
  std::cerr << "usage: glimmerfall-artgen <out-dir>\n"
               "       glimmerfall-artgen --room WIDTHxHEIGHT <file.png>\n";
  return 2;
}

void WriteCommittedPictures(const std::string& outDir) {
  artgen::WritePng(outDir + "/elka3.png", artgen::PaintPhotograph(),
                   artgen::ColourTagging::kSrgbGamma22);
  for (const int density : {1, 2, 4}) {
    const std::string cell = std::to_string(artgen::kGiftCellSize * density);
    artgen::WritePng(outDir + "/Presents" + cell + "x" + cell + ".png",
                     artgen::PaintGiftSheet(density), artgen::ColourTagging::kNone);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--room") {
      int width = 0;
      int height = 0;
      if (!artgen::ParseRoomSize(argv[2], &width, &height)) {
        return Usage();
      }
      artgen::WritePng(argv[3], artgen::PaintPhotograph(width, height),
                       artgen::ColourTagging::kSrgbGamma22);
      return 0;
    }
    if (argc != 2) {
      return Usage();
    }
    const std::string outDir = argv[1];
    // Painting takes a while; refuse a folder that is not there before doing it.
    if (!std::filesystem::is_directory(outDir)) {
      std::cerr << "glimmerfall-artgen: no folder " << outDir << "\n";
      return 1;
    }
    WriteCommittedPictures(outDir);
  } catch (const std::exception& error) {
    std::cerr << "glimmerfall-artgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
