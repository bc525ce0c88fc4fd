// Tile maps drawn by the offscreen renderer: every cell shows its own tile,
// in the right place of the tileset image, flipped as the editor shows it,
// with its layer's opacity.

#include "engine/render/software_renderer.h"
#include "tilemap_test_support.h"

using namespace engine;
using render_test::near;
using tilemap_test::pointInCell;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

class TileMapDrawing : public tilemap_test::TileMapTest {
 protected:
  // Draws a map at the origin with the game's aliased sampling, without
  // the layer named `hidden`.
  SoftwareRenderer draw(const std::string& folder, const std::string& file,
                        const std::string& hidden = "") {
    useAssetRoot(folder);
    TileMap* map = TileMap::create(file);
    map->setNearestFilter(true);
    if (TileLayer* layer = map->layer(hidden)) layer->setVisible(false);
    SoftwareRenderer renderer(960, 640, 2);  // the director's frame and view scale
    renderer.beginFrame(kBlack);
    map->visit(renderer, Transform::identity(), 255, Color3B{});
    renderer.endFrame();
    return renderer;
  }
};

// A colour blended over another at the given opacity.
Color4B over(Color4B top, float opacity, Color4B below) {
  auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(std::lround(a * opacity + b * (1 - opacity))); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

struct CellColour {
  int column, row;
  Color4B colour;
};

TEST_F(TileMapDrawing, EachCellShowsItsTileUnderTheHalfOpaqueBlocks) {
  // The terrain tiles 1-4 and the two block tiles, as the fixture script
  // paints them.
  const Color4B grass{40, 160, 60, 255}, sand{200, 180, 120, 255}, water{60, 90, 200, 255},
      rock{120, 120, 120, 255}, crate{150, 70, 20, 255}, crateSide{90, 40, 10, 255};
  const CellColour cells[] = {
      {0, 0, grass}, {1, 0, sand}, {2, 0, kBlack}, {3, 0, water},
      {0, 1, grass}, {1, 1, over(crate, 0.75f, kBlack)}, {2, 1, over(crateSide, 0.75f, sand)},
      {3, 1, rock}, {0, 2, kBlack}, {1, 2, rock}, {2, 2, water},
      {3, 2, over(crateSide, 0.75f, grass)},
  };
  SoftwareRenderer renderer = draw(TW_TEST_DATA_DIR "/tmx", "map_csv.tmx");
  for (const CellColour& cell : cells) {
    EXPECT_TRUE(near(renderer.pixelAtPoint(pointInCell(cell.column, cell.row, 3, 4, 4)), cell.colour))
        << "cell " << cell.column << "," << cell.row;
  }
  // Nothing is drawn outside the map (32 x 24 points).
  EXPECT_TRUE(near(renderer.pixelAtPoint({33, 4}), kBlack));
  EXPECT_TRUE(near(renderer.pixelAtPoint({4, 25}), kBlack));
  EXPECT_EQ(renderer.drawCalls(), 12u);  // one per tile: 9 path, 3 block
}

// Where a tile's 2x2-point dark corner ends up: (dx, dy) from the cell's
// top-left corner in points, dy down.
struct CornerMark {
  int column, row;
  float dx, dy;
};

TEST_F(TileMapDrawing, FlippedCellsMoveTheTileCornerMark) {
  const CornerMark marks[] = {
      {0, 0, 1, 1},  // unflipped
      {0, 1, 7, 1},  // horizontal
      {2, 1, 1, 7},  // vertical (under a block tile, so the blocks stay hidden)
      {2, 2, 7, 7},  // both
      {3, 1, 1, 1},  // diagonal alone keeps the top-left corner
  };
  SoftwareRenderer renderer = draw(TW_TEST_DATA_DIR "/tmx", "map_csv.tmx", "block");
  const Vec2 corners[] = {{1, 1}, {7, 1}, {1, 7}, {7, 7}};
  for (const CornerMark& mark : marks) {
    for (Vec2 corner : corners) {
      Color4B seen = renderer.pixelAtPoint(pointInCell(mark.column, mark.row, 3, corner.x, corner.y));
      bool dark = seen.r < 30 && seen.g < 30 && seen.b < 30;
      bool expectDark = corner == Vec2(mark.dx, mark.dy);
      EXPECT_EQ(dark, expectDark) << "cell " << mark.column << "," << mark.row << " corner "
                                  << corner.x << "," << corner.y;
    }
  }
}

// The flips fixture: tile 1 carries a dark bar along the left half of its
// top edge, so every one of the eight flips puts it somewhere else. These
// places are where the editor's own renderer draws them.
struct BarPlace {
  int column, row;
  const char* flips;
  Vec2 bar;  // a point (dx, dy) inside the bar, from the cell's top-left, dy down
};

TEST_F(TileMapDrawing, AllEightFlipsMatchTheEditor) {
  const BarPlace places[] = {
      {0, 0, "none", {3, 1}},  {1, 0, "H", {5, 1}},    {2, 0, "V", {3, 7}},
      {3, 0, "HV", {5, 7}},    {0, 1, "D", {1, 3}},    {1, 1, "DH", {7, 3}},
      {2, 1, "DV", {1, 5}},    {3, 1, "DHV", {7, 5}},
  };
  // One probe point per possible place of the bar.
  std::vector<Vec2> probes;
  for (const BarPlace& place : places) probes.push_back(place.bar);

  SoftwareRenderer renderer = draw(TW_TEST_DATA_DIR "/tilemap", "flips.tmx");
  for (const BarPlace& place : places) {
    for (Vec2 probe : probes) {
      Color4B seen = renderer.pixelAtPoint(pointInCell(place.column, place.row, 3, probe.x, probe.y));
      bool dark = seen.r < 30 && seen.g < 30 && seen.b < 30;
      EXPECT_EQ(dark, probe == place.bar)
          << place.flips << " at probe " << probe.x << "," << probe.y;
    }
  }
}

TEST_F(TileMapDrawing, TilesComeFromASpacedTilesetWithItsLayerOpacity) {
  const Color4B red{200, 40, 40, 255};
  const CellColour cells[] = {
      {0, 0, red},                             // tile 1 (its bar is elsewhere)
      {0, 2, {40, 200, 40, 255}},              // tile 2: second column
      {1, 2, {40, 40, 200, 255}},              // tile 3: second row
      {2, 2, {220, 200, 40, 255}},             // tile 4
      {3, 2, over(red, 0.5f, kBlack)},         // the half-opaque top layer
  };
  SoftwareRenderer renderer = draw(TW_TEST_DATA_DIR "/tilemap", "flips.tmx");
  for (const CellColour& cell : cells) {
    // Both the middle and the edges of a tile: a rectangle that missed the
    // margin or spacing would show the magenta between tiles.
    for (Vec2 at : {Vec2{4, 4}, Vec2{0.25f, 7.75f}, Vec2{7.75f, 7.75f}, Vec2{7.75f, 4}}) {
      EXPECT_TRUE(near(renderer.pixelAtPoint(pointInCell(cell.column, cell.row, 3, at.x, at.y)),
                       cell.colour, 4))
          << "cell " << cell.column << "," << cell.row << " at " << at.x << "," << at.y;
    }
  }
  // The hidden layer (all tile 2) draws nothing: ground 11 tiles, top 1.
  EXPECT_EQ(renderer.drawCalls(), 12u);
}

}  // namespace
