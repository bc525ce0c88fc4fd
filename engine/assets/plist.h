#pragma once
// Sprite sheets as property lists: the XML that texture packing tools write
// next to a packed PNG, in the two layouts in use (format 2 with "frame",
// "offset", "rotated", "sourceColorRect", "sourceSize"; format 3 with
// "textureRect", "spriteOffset", "spriteSize", "spriteSourceSize",
// "textureRotated", "aliases"). Parsing gives plain data, so tools can print
// a sheet without loading its texture.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

// One frame of a sheet, all in texture pixels.
struct SheetFrame {
  std::string name;
  // Where the frame's pixels are, with the frame's upright size: a rotated
  // frame occupies size.height x size.width pixels at origin, turned 90
  // degrees clockwise.
  Rect rect;
  bool rotated = false;
  // From the centre of the original image to the centre of the trimmed
  // pixels, y up.
  Vec2 offset;
  // The image's size before transparent borders were trimmed.
  Size sourceSize;
};

struct SpriteSheet {
  // The texture named in the sheet's metadata (may be empty).
  std::string textureFile;
  // In file order; an alias is listed as its own frame.
  std::vector<SheetFrame> frames;
};

// Nullopt, with one log line naming fileNameForLogs and the fault, when the
// text is not a well-formed sheet.
std::optional<SpriteSheet> parseSpriteSheet(const std::string& xmlText,
                                            const std::string& fileNameForLogs);

}  // namespace engine
