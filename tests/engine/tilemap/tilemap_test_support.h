#pragma once
// Shared by the tile-map node tests: the game's view (480x320 points,
// content scale 2, so a 16-pixel tile is an 8-point cell) with the asset
// root on a fixture folder, and where a cell lies on screen for a map drawn
// at the origin.

#include "engine/render/tile_map.h"
#include "tests/engine/render/render_test_support.h"

namespace tilemap_test {

constexpr float kCell = 8;  // points: 16-pixel tiles at content scale 2

class TileMapTest : public render_test::RenderTest {
 protected:
  void useAssetRoot(const std::string& folder) { engine::FileSystem::instance().setAssetRoot(folder); }
};

// A point inside cell (column, row) of a map with `rows` rows drawn at the
// origin: (dx, dy) points from the cell's top-left corner, dy downwards.
inline engine::Vec2 pointInCell(int column, int row, int rows, float dx, float dy) {
  return {float(column) * kCell + dx, float(rows - row) * kCell - dy};
}

}  // namespace tilemap_test
