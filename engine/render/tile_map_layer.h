#pragma once
// One tile layer of a map as a node: a sprite per non-empty cell, placed on
// the cell grid. Cells are addressed (column, row) with row 0 at the top, as
// the map file stores them; positions are points with the origin at the
// layer's bottom-left corner. A tile sprite's position is its cell's
// bottom-left corner and its content size is the tile's size, whatever flip
// the cell shows.

#include <cstdint>
#include <vector>

#include "engine/assets/tmx.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_map_images.h"

namespace engine {

class TileLayer : public Node {
 public:
  // cellSize is one map cell in points. The node is named after the layer
  // and takes the layer's opacity, which its tiles share.
  static TileLayer* create(const TmxTileLayer& data, const TileMapImages& images, Size cellSize);
  bool init(const TmxTileLayer& data, const TileMapImages& images, Size cellSize);

  int columns() const { return data_.width; }
  int rows() const { return data_.height; }
  // 0 for an empty cell or one outside the layer.
  uint32_t gidAt(int column, int row) const { return data_.gidAt(column, row); }
  // Null for an empty cell or one outside the layer. A cell whose tileset
  // image is missing still has a sprite, an empty one of the tile's size.
  Sprite* tileAt(int column, int row) const;
  // The bottom-left corner of a cell, in the layer's space.
  Vec2 cellOrigin(int column, int row) const;
  const TmxProperties& properties() const { return data_.properties; }

  // Nearest-neighbour sampling for every tile (no bleeding between tiles).
  void setNearestFilter(bool nearest);

 private:
  Sprite* makeTile(uint32_t gid, TmxFlip flip, const TileMapImages& images) const;

  TmxTileLayer data_;
  Size cellSize_;
  std::vector<RefPtr<Sprite>> tiles_;  // parallel to the cells; null where empty
};

}  // namespace engine
