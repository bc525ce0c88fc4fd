#pragma once
// The pictures of a map's tiles: each tileset's image, loaded once through
// the texture cache, and where every tile sits inside it (the tileset's
// columns, margin and spacing).

#include <cstdint>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/assets/tmx.h"
#include "engine/core/geometry.h"

namespace engine {

// A tile's picture: part of a texture, in texture pixels.
struct TilePicture {
  Texture* texture = nullptr;  // null when the gid has no picture
  Rect rect;
};

class TileMapImages {
 public:
  // Loads every tileset image of the map; a missing image logs one line
  // (the texture loader's) and its tiles have no picture. The map must
  // outlive this object.
  explicit TileMapImages(const TmxMap& map);

  // The picture a gid shows. No texture for gid 0, for a gid beyond its
  // tileset, or when the tileset's image is missing.
  TilePicture pictureFor(uint32_t gid) const;

 private:
  struct TilesetImage {
    RefPtr<Texture> texture;
    int columns = 1;
  };

  const TmxMap& map_;
  std::vector<TilesetImage> images_;  // parallel to the map's tilesets
};

}  // namespace engine
