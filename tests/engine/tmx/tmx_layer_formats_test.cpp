// The same map saved by the editor in every layer data format must read
// back as the same cells.

#include <gtest/gtest.h>

#include "tests/engine/tmx/tmx_test_support.h"

namespace {

using engine::TmxFlip;
using engine::TmxTileLayer;

// What make_fixtures.py puts into every map_*.tmx: row-major from the top.
const std::vector<uint32_t> kPathGids = {1, 2, 0, 3, 1, 0, 2, 4, 0, 4, 3, 1};
// Cells are stored row by row, so in a layer 4 wide the index is row * 4 + column: index 5 is
// column 1, row 1, and index 11 is column 3, row 2.
const std::vector<uint32_t> kBlockGids = {0, 0, 0, 0, 0, 5, 6, 0, 0, 0, 0, 6};

struct FlippedCell {
  int column, row;
  bool horizontal, vertical, diagonal;
};
// Each listed cell holds a non-zero gid in kPathGids, for example index 1 * 4 + 3 = 7 holds 4.
// Adding a cell here means raising the flipped count expected below.
const std::vector<FlippedCell> kPathFlips = {
    {0, 1, true, false, false},
    {2, 1, false, true, false},
    {3, 1, false, false, true},
    {2, 2, true, true, false},
};

class LayerFormats : public testing::TestWithParam<const char*> {};

TEST_P(LayerFormats, ReadsTheSameCellsAndFlips) {
  std::optional<engine::TmxMap> map = tmx_test::loadFixture(GetParam());
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width, 4);
  EXPECT_EQ(map->height, 3);
  EXPECT_EQ(map->tileWidth, 16);
  EXPECT_EQ(map->tileHeight, 16);
  EXPECT_EQ(map->orientation, "orthogonal");
  ASSERT_EQ(map->layers.size(), 2u);

  const TmxTileLayer* path = map->layer("path");
  ASSERT_TRUE(path);
  // Gids must come back with the flip bits already removed, otherwise the four flipped cells would
  // differ from the plain numbers here.
  EXPECT_EQ(path->gids, kPathGids);
  EXPECT_EQ(path->flips.size(), kPathGids.size());
  // The loop below visits only the listed cells, so this count is what proves that no other cell
  // is flipped.
  EXPECT_EQ(path->flippedCellCount(), 4);
  for (const FlippedCell& cell : kPathFlips) {
    TmxFlip flip = path->flipAt(cell.column, cell.row);
    EXPECT_EQ(flip.horizontal, cell.horizontal) << cell.column << "," << cell.row;
    EXPECT_EQ(flip.vertical, cell.vertical) << cell.column << "," << cell.row;
    EXPECT_EQ(flip.diagonal, cell.diagonal) << cell.column << "," << cell.row;
  }

  const TmxTileLayer* block = map->layer("block");
  ASSERT_TRUE(block);
  EXPECT_EQ(block->gids, kBlockGids);
  EXPECT_EQ(block->flippedCellCount(), 1);
  EXPECT_TRUE(block->flipAt(3, 2).horizontal);
}

INSTANTIATE_TEST_SUITE_P(EditorSavedMaps, LayerFormats,
                         testing::Values("map_csv.tmx", "map_xml.tmx", "map_base64.tmx",
                                         "map_zlib.tmx", "map_gzip.tmx", "map_zstd.tmx"));

TEST(TmxCells, LookupByColumnAndRowCountsRowsFromTheTop) {
  std::optional<engine::TmxMap> map = tmx_test::loadFixture("map_csv.tmx");
  ASSERT_TRUE(map);
  // Column 3 of row 0 is index 3, gid 3. Counted from the bottom it would be index 11, gid 1.
  EXPECT_EQ(map->gidAt("path", 3, 0), 3u);
  EXPECT_EQ(map->gidAt("path", 1, 2), 4u);
  EXPECT_EQ(map->gidAt("path", 3, 1), 4u);  // flipped cell, bits cleared
  EXPECT_EQ(map->gidAt("block", 1, 1), 5u);
}

TEST(TmxCells, LookupsOutsideTheLayerOrOfMissingLayersGiveZero) {
  std::optional<engine::TmxMap> map = tmx_test::loadFixture("map_csv.tmx");
  ASSERT_TRUE(map);
  // One step past each edge, then far away. Column 4 of row 0 matters most: row * 4 + column gives
  // index 4, a real cell with gid 1 and a flip, so checking only the index against the array size
  // would wrongly answer 1.
  for (auto [column, row] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100000, 100000}}) {
    EXPECT_EQ(map->gidAt("path", column, row), 0u) << column << "," << row;
    EXPECT_FALSE(map->layer("path")->flipAt(column, row).any());
  }
  EXPECT_EQ(map->gidAt("no such layer", 0, 0), 0u);
  EXPECT_EQ(map->layer("no such layer"), nullptr);
}

}  // namespace
