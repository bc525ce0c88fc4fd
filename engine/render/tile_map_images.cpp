#include "engine/render/tile_map_images.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Older tilesets leave "columns" out; the image width then tells how many
// tiles fit side by side between the margins.
int columnsOf(const TmxTileset& tileset, const Texture* texture) {
  if (tileset.columns > 0) return tileset.columns;
  int imageWidth = tileset.imageWidth > 0 ? tileset.imageWidth : (texture ? texture->width() : 0);
  int64_t step = int64_t(tileset.tileWidth) + tileset.spacing;
  if (step <= 0) return 1;
  int64_t fit = (int64_t(imageWidth) - 2 * int64_t(tileset.margin) + tileset.spacing) / step;
  return static_cast<int>(std::clamp<int64_t>(fit, 1, INT32_MAX));
}

bool insideTexture(const Rect& rect, const Texture& texture) {
  return rect.minX() >= 0 && rect.minY() >= 0 && rect.maxX() <= float(texture.width()) &&
         rect.maxY() <= float(texture.height());
}

}  // namespace

TileMapImages::TileMapImages(const TmxMap& map) : map_(map) {
  for (const TmxTileset& tileset : map.tilesets) {
    TilesetImage image;
    if (!tileset.imagePath.empty()) image.texture = TextureCache::instance().addImage(tileset.imagePath);
    image.columns = columnsOf(tileset, image.texture.get());
    images_.push_back(std::move(image));
  }
}

TilePicture TileMapImages::pictureFor(uint32_t gid) const {
  const TmxTileset* found = gid == 0 ? nullptr : map_.tilesetForGid(gid);
  if (!found) return {};
  const TilesetImage& image = images_[size_t(found - map_.tilesets.data())];
  if (!image.texture) return {};
  const TmxTileset& tileset = *found;
  // Sizes come from the map file and may be huge: the arithmetic is done
  // in 64 bits, and a tile that lands outside the image is refused below.
  int64_t local = gid - tileset.firstGid;
  if (tileset.tileCount > 0 && local >= tileset.tileCount) return {};
  int64_t column = local % image.columns, row = local / image.columns;
  Rect rect(float(tileset.margin + column * (int64_t(tileset.tileWidth) + tileset.spacing)),
            float(tileset.margin + row * (int64_t(tileset.tileHeight) + tileset.spacing)),
            float(tileset.tileWidth), float(tileset.tileHeight));
  if (!insideTexture(rect, *image.texture)) return {};
  return {image.texture.get(), rect};
}

}  // namespace engine
