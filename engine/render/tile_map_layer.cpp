#include "engine/render/tile_map_layer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The editor applies a diagonal flip (swapping the tile's x and y axes)
// before the horizontal and vertical ones. A sprite can only mirror its
// picture and then turn, so a diagonal cell becomes a quarter turn
// clockwise of a picture mirrored on the other axes: the swap equals
// "mirror vertically, turn", and turning exchanges which mirror is which.
void applyFlip(Sprite& tile, TmxFlip flip) {
  if (flip.diagonal) {
    tile.setRotation(90);
    tile.setFlippedX(flip.vertical);
    tile.setFlippedY(!flip.horizontal);
  } else {
    tile.setFlippedX(flip.horizontal);
    tile.setFlippedY(flip.vertical);
  }
}

}  // namespace

TileLayer* TileLayer::create(const TmxTileLayer& data, const TileMapImages& images, Size cellSize) {
  return makeAutoreleased<TileLayer>(data, images, cellSize);
}

bool TileLayer::init(const TmxTileLayer& data, const TileMapImages& images, Size cellSize) {
  data_ = data;
  cellSize_ = cellSize;
  setName(data.name);
  setContentSize({cellSize.width * float(data.width), cellSize.height * float(data.height)});
  setOpacity(static_cast<uint8_t>(std::lround(std::clamp(data.opacity, 0.0f, 1.0f) * 255)));
  setCascadeOpacityEnabled(true);

  tiles_.resize(data.gids.size());
  for (int row = 0; row < data.height; ++row) {
    for (int column = 0; column < data.width; ++column) {
      uint32_t gid = data.gidAt(column, row);
      if (gid == 0) continue;
      Sprite* tile = makeTile(gid, data.flipAt(column, row), images);
      tile->setPosition(cellOrigin(column, row));
      addChild(tile);
      tiles_[size_t(row) * data.width + column] = tile;
    }
  }
  return true;
}

Sprite* TileLayer::makeTile(uint32_t gid, TmxFlip flip, const TileMapImages& images) const {
  TilePicture picture = images.pictureFor(gid);
  Sprite* tile = picture.texture ? Sprite::createWithTexture(picture.texture, picture.rect)
                                 : Sprite::create();
  if (!picture.texture) tile->setContentSize(cellSize_);
  // Turning and mirroring happen about the tile's centre while its
  // position stays the cell's corner.
  tile->setIgnoreAnchorForPosition(true);
  applyFlip(*tile, flip);
  return tile;
}

Sprite* TileLayer::tileAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= data_.width || row >= data_.height) return nullptr;
  size_t index = size_t(row) * data_.width + column;
  return index < tiles_.size() ? tiles_[index].get() : nullptr;
}

Vec2 TileLayer::cellOrigin(int column, int row) const {
  return {cellSize_.width * float(column), cellSize_.height * float(data_.height - 1 - row)};
}

void TileLayer::setNearestFilter(bool nearest) {
  for (const RefPtr<Sprite>& tile : tiles_) {
    if (tile) tile->setNearestFilter(nearest);
  }
}

}  // namespace engine
