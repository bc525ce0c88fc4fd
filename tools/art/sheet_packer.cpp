/*
 * Places the frames of a sheet on horizontal shelves and writes the finished layout as XML
 * property list text. packShelves takes its width from sheetWidth, fills row after row from the
 * top, and gets the height from where the last row ends. Only numbers and text are produced here;
 * the caller has to draw each frame at the position the layout gives it, or the list will not
 * match the picture.
 */
#include "tools/art/sheet_packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace art {

namespace {

// The narrowest power of two that makes the sheet roughly square, never
// narrower than the widest frame.
int sheetWidth(const std::vector<FrameBox>& frames, int padding) {
  // A double, so that the sum of many frame areas can't overflow an int.
  double area = 0;
  int widest = 0;
  for (const FrameBox& f : frames) {
    area += double(f.width + padding) * (f.height + padding);
    // Padding on both sides is counted, which guarantees that even the widest frame fits on a
    // fresh shelf in packShelves.
    widest = std::max(widest, f.width + 2 * padding);
  }
  // The factor 1.05 below leaves some room for gaps on the shelves. Ten frames of 100x100 with
  // padding 2 cover 104040, whose root is about 323 and with the factor about 339, so the width
  // doubles from 64 up to 512.
  int width = 64;
  while (width < std::sqrt(area) * 1.05) width *= 2;
  while (width < widest) width *= 2;
  return width;
}

// Quotes stay as they are, because the results are placed between tags and not inside attributes.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

SheetLayout packShelves(const std::vector<FrameBox>& frames, int padding) {
  SheetLayout layout;
  layout.width = sheetWidth(frames, padding);
  // Positions are sorted instead of the frames, so the layout can keep the given order. The stable
  // sort leaves equal boxes in that order too, which makes the result repeatable.
  std::vector<size_t> order(frames.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (frames[a].height != frames[b].height) return frames[a].height > frames[b].height;
    return frames[a].width > frames[b].width;
  });
  layout.frames.resize(frames.size());
  int x = padding, y = padding, shelfHeight = 0;
  for (size_t index : order) {
    const FrameBox& f = frames[index];
    if (x + f.width + padding > layout.width) {
      y += shelfHeight + padding;
      x = padding;
      shelfHeight = 0;
    }
    layout.frames[index] = {f, x, y};
    x += f.width + padding;
    // As heights only fall along the order, the first frame of a shelf sets its height.
    shelfHeight = std::max(shelfHeight, f.height);
  }
  // The width is a power of two but the height is just what is needed. With no frames this gives a
  // sheet 64 wide and twice the padding high.
  layout.height = y + shelfHeight + padding;
  return layout;
}

std::string sheetPropertyList(const SheetLayout& layout, const std::string& textureFileName) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n  <dict>\n"
      << "    <key>frames</key>\n    <dict>\n";
  for (const PlacedFrame& frame : layout.frames) {
    // Nothing is trimmed, so the same size serves as sprite size, source size and texture
    // rectangle, and the offset stays zero.
    std::string size = "{" + std::to_string(frame.box.width) + "," + std::to_string(frame.box.height) + "}";
    out << "      <key>" << xmlEscape(frame.box.name) << "</key>\n      <dict>\n"
        << "        <key>aliases</key>\n        <array/>\n"
        << "        <key>spriteOffset</key>\n        <string>{0,0}</string>\n"
        << "        <key>spriteSize</key>\n        <string>" << size << "</string>\n"
        << "        <key>spriteSourceSize</key>\n        <string>" << size << "</string>\n"
        << "        <key>textureRect</key>\n        <string>{{" << frame.x << "," << frame.y << "}," << size
        << "}</string>\n"
        << "        <key>textureRotated</key>\n        <false/>\n      </dict>\n";
  }
  out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "      <key>format</key>\n      <integer>3</integer>\n"
      << "      <key>pixelFormat</key>\n      <string>RGBA8888</string>\n"
      << "      <key>premultiplyAlpha</key>\n      <false/>\n"
      << "      <key>realTextureFileName</key>\n      <string>" << xmlEscape(textureFileName) << "</string>\n"
      << "      <key>size</key>\n      <string>{" << layout.width << "," << layout.height << "}</string>\n"
      << "      <key>textureFileName</key>\n      <string>" << xmlEscape(textureFileName) << "</string>\n"
      << "    </dict>\n  </dict>\n</plist>\n";
  return out.str();
}

}  // namespace art
