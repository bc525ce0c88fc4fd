#pragma once
// A line of characters cut from a character-map picture: every glyph is a
// cell of itemWidth x itemHeight pixels, cells run left to right and then
// down the rows of the picture, and the first cell is startChar. Used for
// counters and scores drawn in the game's own digit art.
//
// The content size is the number of characters times the cell size in
// points; a character with no cell in the picture keeps its place but
// draws nothing. The anchor starts at (0, 0).

#include <string>

#include "engine/assets/sprite_frame.h"
#include "engine/core/node.h"

namespace engine {

class NumberLabel : public Node {
 public:
  // charMapFile is an asset path; a missing picture logs one line and the
  // label draws nothing.
  static NumberLabel* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, char startChar);
  bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
            char startChar);

  void setString(const std::string& text);
  const std::string& string() const { return text_; }

  void draw(Renderer& renderer, const Transform& nodeToWorld, uint8_t opacity, Color3B color) override;

 private:
  // The cell of a character in the picture (texture pixels), or false.
  bool cellOf(char c, Rect& cell) const;

  std::string text_;
  RefPtr<SpriteFrame> charMap_;  // the whole picture
  int itemWidth_ = 0, itemHeight_ = 0;
  char startChar_ = '0';
};

}  // namespace engine
