#pragma once
// Packing a sheet's frames into one texture with simple shelves (tallest
// frames first, untrimmed, never rotated) and describing the result as a
// format-3 property list that engine::parseSpriteSheet reads.

#include <string>
#include <vector>

namespace art {

struct FrameBox {
  std::string name;
  int width = 0, height = 0;
};

struct PlacedFrame {
  FrameBox box;
  int x = 0, y = 0;
};

struct SheetLayout {
  int width = 0, height = 0;
  std::vector<PlacedFrame> frames;  // in the order the frames were given
};

// Frames keep `padding` transparent pixels between them and the edges.
SheetLayout packShelves(const std::vector<FrameBox>& frames, int padding);

std::string sheetPropertyList(const SheetLayout& layout, const std::string& textureFileName);

}  // namespace art
