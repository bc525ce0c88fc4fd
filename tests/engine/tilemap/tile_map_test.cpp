// The tile-map node built from maps the editor saved: layers and their
// cells, tile sprites with their flips, objects in layout units, tile
// properties, and maps or images that are missing or broken.

#include <filesystem>

#include "tilemap_test_support.h"

using namespace engine;
using tilemap_test::kCell;

namespace {

namespace fs = std::filesystem;

const std::string kTmxFixtures = TW_TEST_DATA_DIR "/tmx";
const std::string kTilemapFixtures = TW_TEST_DATA_DIR "/tilemap";

class TileMapNode : public tilemap_test::TileMapTest {
 protected:
  // The asset root has to be set first, since the map is then asked for by its bare file name.
  // Tests that need the flips map set the other root themselves.
  TileMap* loadFixtureMap() {
    useAssetRoot(kTmxFixtures);
    return TileMap::create("map_csv.tmx");
  }
};

TEST_F(TileMapNode, SizesAreInTilesAndPoints) {
  TileMap* map = loadFixtureMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->mapSize(), Size(4, 3));
  EXPECT_EQ(map->tileSize(), Size(kCell, kCell));
  EXPECT_EQ(map->contentSize(), Size(4 * kCell, 3 * kCell));
  // Property values stay text even when they look like numbers, hence "12" in quotes.
  EXPECT_EQ(map->properties().at("waves"), "12");
}

TEST_F(TileMapNode, LayersAreChildrenInFileOrder) {
  TileMap* map = loadFixtureMap();
  TileLayer* path = map->layer("path");
  TileLayer* block = map->layer("block");
  ASSERT_NE(path, nullptr);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(map->layer("logic"), nullptr);  // an object group, not a tile layer
  EXPECT_EQ(map->layer("nothing"), nullptr);
  // Fatal because the next two lines index the children.
  ASSERT_EQ(map->childCount(), 2u);
  EXPECT_EQ(map->children()[0], path);
  EXPECT_EQ(map->children()[1], block);
  EXPECT_EQ(path->localZOrder(), 0);
  EXPECT_EQ(block->localZOrder(), 1);
  EXPECT_EQ(path->columns(), 4);
  EXPECT_EQ(path->rows(), 3);
  EXPECT_EQ(path->properties().at("walkable"), "true");
  // Opacity is held as a whole number up to 255: 0.75 * 255 = 191.25, which becomes 191.
  EXPECT_EQ(block->opacity(), 191);  // 0.75 in the file
  EXPECT_EQ(path->opacity(), 255);
}

// The z order is the layer's index in the file, not its index among the children. The hidden layer
// still uses up number 1, so "top" is the second child and yet has z 2.
TEST_F(TileMapNode, HiddenLayersGetNoNodeAndZFollowsTheFile) {
  useAssetRoot(kTilemapFixtures);
  TileMap* map = TileMap::create("flips.tmx");
  EXPECT_EQ(map->layer("hidden"), nullptr);
  ASSERT_NE(map->layer("top"), nullptr);
  EXPECT_EQ(map->childCount(), 2u);
  EXPECT_EQ(map->layer("ground")->localZOrder(), 0);
  EXPECT_EQ(map->layer("top")->localZOrder(), 2);
}

// A gid of 0 stands both for an empty cell and for one outside the layer; in either case there is
// no sprite.
struct Cell {
  const char* layer;
  int column, row;  // row 0 at the top
  uint32_t gid;
};

TEST_F(TileMapNode, CellsHoldTheirGidAndASpriteAtTheCellCorner) {
  TileMap* map = loadFixtureMap();
  const Cell cells[] = {
      {"path", 0, 0, 1}, {"path", 1, 0, 2}, {"path", 2, 0, 0}, {"path", 3, 0, 3},
      {"path", 0, 1, 1}, {"path", 1, 1, 0}, {"path", 2, 1, 2}, {"path", 3, 1, 4},
      {"path", 0, 2, 0}, {"path", 1, 2, 4}, {"path", 2, 2, 3}, {"path", 3, 2, 1},
      {"block", 1, 1, 5}, {"block", 2, 1, 6}, {"block", 3, 2, 6}, {"block", 0, 0, 0},
      // Outside the layer.
      {"path", -1, 0, 0}, {"path", 4, 0, 0}, {"path", 0, 3, 0}, {"path", 0, -1, 0},
  };
  for (const Cell& cell : cells) {
    SCOPED_TRACE(std::string(cell.layer) + " " + std::to_string(cell.column) + "," +
                 std::to_string(cell.row));
    TileLayer* layer = map->layer(cell.layer);
    // The gid comes back without the flip flags that the TMX format packs into its high bits: cell
    // 0,1 of "path" is mirrored and still reads as plain 1.
    EXPECT_EQ(layer->gidAt(cell.column, cell.row), cell.gid);
    Sprite* tile = layer->tileAt(cell.column, cell.row);
    if (cell.gid == 0) {
      EXPECT_EQ(tile, nullptr);
      // Cells outside the layer leave the loop here, so their coordinates never reach the position
      // checks.
      continue;
    }
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->parent(), layer);
    // Rows count down from the top while y grows upwards, so in a map of three rows the row is
    // turned over with 2 - row. With cells of 8 points, column 3, row 1 gives (24, 8), and row 0
    // gives y 16.
    Vec2 corner{float(cell.column) * kCell, float(2 - cell.row) * kCell};
    // This holds for cell 3,1 of "path" too, although that sprite is turned by 90 degrees: callers
    // may rely on the position being the cell's bottom-left corner whatever the flips.
    EXPECT_EQ(tile->position(), corner);
    EXPECT_EQ(layer->cellOrigin(cell.column, cell.row), corner);
    EXPECT_EQ(tile->contentSize(), Size(kCell, kCell));
    EXPECT_EQ(tile->boundingBox(), Rect(corner, Size(kCell, kCell)));
  }
}

struct FlippedCell {
  const char* layer;
  int column, row;
  bool flippedX, flippedY;
};

TEST_F(TileMapNode, HorizontalAndVerticalFlipsMirrorTheSprite) {
  TileMap* map = loadFixtureMap();
  const FlippedCell cells[] = {
      {"path", 0, 0, false, false},
      {"path", 0, 1, true, false},
      {"path", 2, 1, false, true},
      {"path", 2, 2, true, true},
      {"block", 3, 2, true, false},
      {"block", 2, 1, false, false},
  };
  for (const FlippedCell& cell : cells) {
    Sprite* tile = map->layer(cell.layer)->tileAt(cell.column, cell.row);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->isFlippedX(), cell.flippedX) << cell.layer << " " << cell.column << "," << cell.row;
    EXPECT_EQ(tile->isFlippedY(), cell.flippedY) << cell.layer << " " << cell.column << "," << cell.row;
    // Mirroring alone must not turn the sprite; only the diagonal flip below uses rotation.
    EXPECT_EQ(tile->rotation(), 0);
  }
  // The diagonal flip turns the tile; its box is still exactly its cell.
  Sprite* turned = map->layer("path")->tileAt(3, 1);
  EXPECT_EQ(turned->rotation(), 90);
  Rect box = turned->boundingBox();
  // The box of a turned sprite goes through sine and cosine, so it is compared with a small
  // tolerance. Row 1 is the middle of three rows, so its y is one cell whether counted from the
  // top or the bottom.
  EXPECT_NEAR(box.minX(), 3 * kCell, 1e-4);
  EXPECT_NEAR(box.minY(), 1 * kCell, 1e-4);
  EXPECT_NEAR(box.size.width, kCell, 1e-4);
  EXPECT_NEAR(box.size.height, kCell, 1e-4);
}

TEST_F(TileMapNode, NearestFilterReachesEveryTile) {
  TileMap* map = loadFixtureMap();
  map->setNearestFilter(true);
  for (const char* name : {"path", "block"}) {
    TileLayer* layer = map->layer(name);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        // Empty cells have no sprite and are skipped, so the loop can visit all twelve cells of
        // each layer.
        if (Sprite* tile = layer->tileAt(column, row)) {
          EXPECT_TRUE(tile->isNearestFilter());
        }
      }
    }
  }
  // Switching back shows that the setting reaches sprites that already exist in both directions,
  // not just once after loading.
  map->setNearestFilter(false);
  EXPECT_FALSE(map->layer("path")->tileAt(0, 0)->isNearestFilter());
}

// An empty name or type means that the object has none in the file; points and polygons have zero
// width and height.
struct ExpectedObject {
  const char* name;
  const char* type;
  float x, y, width, height;  // points, origin bottom-left
};

void expectObject(const MapObject& object, const ExpectedObject& want) {
  // Failures below are reported at lines of this helper, so the trace is what tells which object
  // was being compared.
  SCOPED_TRACE(std::string("object '") + want.name + "'");
  EXPECT_EQ(object.name, want.name);
  EXPECT_EQ(object.type, want.type);
  EXPECT_FLOAT_EQ(object.x, want.x);
  EXPECT_FLOAT_EQ(object.y, want.y);
  EXPECT_FLOAT_EQ(object.width, want.width);
  EXPECT_FLOAT_EQ(object.height, want.height);
}

// For "start1" the file has y 16 and height 16, so the bottom edge lies 48 - 16 - 16 = 16 pixels
// up, which is 8 points. Objects without a height lose only their y: "zone" ends 38 pixels up, at
// 19 points.
TEST_F(TileMapNode, ObjectsComeInLayoutUnitsFromTheBottomLeft) {
  TileMap* map = loadFixtureMap();
  // The file is 48 pixels high; y measured up = 48 - y - height, then / 2.
  const ExpectedObject expected[] = {
      {"start1", "", 0, 8, 8, 8},
      {"end", "", 24, 0, 8, 8},
      {"", "corner", 16, 8, 8, 8},
      {"none", "", 8, 16, 16, 8},
      {"spot", "", 4.25f, 3.875f, 0, 0},  // a point
      {"ring", "", 0, 20, 4, 4},          // an ellipse
      {"zone", "", 5, 19, 0, 0},          // a polygon: its first corner
  };
  std::vector<MapObject> objects = map->objects("logic");
  // The objects are compared by index, so the count must match first; this also fixes that they
  // come in the listed order.
  ASSERT_EQ(objects.size(), std::size(expected));
  for (size_t i = 0; i < objects.size(); ++i) expectObject(objects[i], expected[i]);
  for (const ExpectedObject& want : expected) {
    // The object without a name cannot be looked up by name and is checked only through the list
    // above.
    if (*want.name) expectObject(map->object("logic", want.name), want);
  }

  MapObject start = map->object("logic", "start1");
  EXPECT_EQ(start.properties, (TmxProperties{{"next", "3"}}));
  EXPECT_EQ(start.property("next"), "3");
  // An absent property reads as an empty string, so a caller cannot tell it from a property that
  // is present but empty.
  EXPECT_EQ(start.property("absent"), "");
  MapObject spot = map->object("logic", "spot");
  // Truth values, strings and decimals from the file all arrive as text, and the caller converts
  // them.
  EXPECT_EQ(spot.properties.at("boss"), "true");
  EXPECT_EQ(spot.properties.at("label"), "hello world");
  EXPECT_EQ(spot.properties.at("speed"), "1.5");

  const TmxObjectGroup* group = map->objectGroup("logic");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->objects.size(), 7u);
  // The raw group still says 16 in pixels from the top where objects() gives 8 in points from the
  // bottom, so the two sources must not be mixed.
  EXPECT_EQ(group->objects[0].y, 16);  // the file's own numbers stay untouched
  EXPECT_EQ(map->objectGroup("other"), nullptr);
}

// TMX gives a tile object's y at its bottom edge, unlike the other shapes, so its height must not
// be subtracted. Doing so would put "crate" at -8 instead of 0.
TEST_F(TileMapNode, TileObjectsStandOnTheirBottomLeftCorner) {
  useAssetRoot(kTilemapFixtures);
  TileMap* map = TileMap::create("flips.tmx");
  const ExpectedObject expected[] = {
      {"crate", "", 8, 0, 8, 8},  // a tile object: y is already its bottom
      {"box", "", 16, 16, 16, 8},
      {"dot", "", 5, 21, 0, 0},
  };
  std::vector<MapObject> objects = map->objects("things");
  ASSERT_EQ(objects.size(), std::size(expected));
  for (size_t i = 0; i < objects.size(); ++i) expectObject(objects[i], expected[i]);
}

// A lookup that finds nothing returns a blank object rather than a null or an error, so callers
// have to test a field such as the name. "START1" shows that names are case-sensitive.
TEST_F(TileMapNode, MissingObjectsAndGroupsReadEmpty) {
  TileMap* map = loadFixtureMap();
  const std::pair<const char*, const char*> missing[] = {
      {"logic", "start2"}, {"logic", "START1"}, {"nogroup", "start1"}};
  for (const auto& [group, name] : missing) {
    MapObject object = map->object(group, name);
    EXPECT_EQ(object.name, "");
    EXPECT_EQ(object.type, "");
    EXPECT_EQ(object.x, 0);
    EXPECT_EQ(object.y, 0);
    EXPECT_EQ(object.width, 0);
    EXPECT_EQ(object.height, 0);
    EXPECT_TRUE(object.properties.empty());
  }
  EXPECT_TRUE(map->objects("nogroup").empty());
}

TEST_F(TileMapNode, TilePropertiesByGidAreText) {
  TileMap* map = loadFixtureMap();
  EXPECT_EQ(map->propertiesForGid(1), (TmxProperties{{"walkable", "true"}}));
  EXPECT_EQ(map->propertiesForGid(4), (TmxProperties{{"cost", "2.5"}, {"kind", "rock"}}));
  // The external tileset's tiles, as an obstacle reads them.
  EXPECT_EQ(map->propertiesForGid(5), (TmxProperties{{"height", "1"}, {"type", "3"}, {"width", "2"}}));
  EXPECT_EQ(map->propertiesForGid(6).at("height"), "0");
  // 0 is the empty cell, 2 and 3 are tiles that cells use but that carry no properties, and 99 is
  // a gid no cell in this map has. All four give an empty set rather than a failure.
  for (uint32_t none : {0u, 2u, 3u, 99u}) EXPECT_TRUE(map->propertiesForGid(none).empty()) << none;
  // The gid a cell shows leads to its properties.
  TileLayer* block = map->layer("block");
  // Cell 1,1 holds gid 5, whose width is "2". This works because gidAt returns a number that can
  // be used directly as the key.
  EXPECT_EQ(map->propertiesForGid(block->gidAt(1, 1)).at("width"), "2");
}

TEST_F(TileMapNode, UnreadableMapsGiveAnEmptyMapAndOneLogLine) {
  useAssetRoot(kTmxFixtures);
  for (const char* file : {"nowhere.tmx", "broken_bad_csv.tmx", "broken_missing_tileset.tmx"}) {
    SCOPED_TRACE(file);
    // A new capture for each file, started before the map is created, keeps the count of one line
    // separate for every failure.
    render_test::LogCapture log;
    TileMap* map = TileMap::create(file);
    // Creation never yields null here: a file that is absent, has bad cell data or names a missing
    // tileset gives a map of size zero on which every query below still works.
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mapSize(), Size());
    EXPECT_EQ(map->tileSize(), Size());
    EXPECT_EQ(map->contentSize(), Size());
    EXPECT_EQ(map->childCount(), 0u);
    EXPECT_EQ(map->layer("path"), nullptr);
    EXPECT_EQ(map->objectGroup("logic"), nullptr);
    EXPECT_EQ(map->object("logic", "start1").width, 0);
    EXPECT_TRUE(map->objects("logic").empty());
    EXPECT_TRUE(map->propertiesForGid(1).empty());
    map->setNearestFilter(true);
    // The log is read only after all the queries and the filter change, so these calls on an empty
    // map must stay silent as well.
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
  }
}

TEST_F(TileMapNode, AMissingTilesetImageLeavesEmptyTilesAndOneLogLine) {
  fs::path dir = render_test::makeTempDir();
  // The list leaves out terrain.png, the image of the "path" tiles, while the block tileset and
  // its image are copied. Only one of the two tilesets is therefore damaged.
  for (const char* file : {"map_csv.tmx", "blocks.tsx", "blocks.png"}) {
    fs::copy_file(kTmxFixtures + "/" + file, dir / file);
  }
  useAssetRoot(dir.string());
  render_test::LogCapture log;
  TileMap* map = TileMap::create("map_csv.tmx");
  std::vector<std::string> lines = log.lines();
  // Nine cells of "path" use the missing image, but it is reported once, not once per tile.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("terrain.png"), std::string::npos) << lines[0];

  TileLayer* path = map->layer("path");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->gidAt(0, 0), 1u);
  Sprite* tile = path->tileAt(0, 0);
  ASSERT_NE(tile, nullptr);
  // The sprite exists without a texture and keeps its cell's size and place, so code that asks for
  // tiles or measures them does not depend on the image having loaded.
  EXPECT_EQ(tile->texture(), nullptr);
  EXPECT_EQ(tile->contentSize(), Size(kCell, kCell));
  EXPECT_EQ(tile->position(), Vec2(0, 2 * kCell));
  // The other tileset's image is there.
  ASSERT_NE(map->layer("block")->tileAt(1, 1)->texture(), nullptr);
  fs::remove_all(dir);
}

}  // namespace
