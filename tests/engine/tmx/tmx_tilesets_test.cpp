// Embedded and external tilesets, and tile properties looked up by gid.

#include <gtest/gtest.h>

#include "engine/platform/file_system.h"
#include "tests/engine/tmx/tmx_test_support.h"

namespace {

using engine::TmxProperties;

TEST(TmxTilesets, ReadsTheEmbeddedAndTheExternalTileset) {
  std::optional<engine::TmxMap> map = tmx_test::loadFixture("map_zlib.tmx");
  ASSERT_TRUE(map);
  ASSERT_EQ(map->tilesets.size(), 2u);

  const engine::TmxTileset& terrain = map->tilesets[0];
  EXPECT_EQ(terrain.firstGid, 1u);
  EXPECT_EQ(terrain.name, "terrain");
  // An embedded tileset has an empty source, while an external one keeps the name written in the
  // map. The image path, unlike either, is already joined with the fixture folder.
  EXPECT_EQ(terrain.source, "");
  EXPECT_EQ(terrain.tileCount, 4);
  EXPECT_EQ(terrain.columns, 2);
  EXPECT_EQ(terrain.imageSource, "terrain.png");
  EXPECT_EQ(terrain.imagePath, tmx_test::fixturePath("terrain.png"));
  EXPECT_EQ(terrain.imageWidth, 32);

  const engine::TmxTileset& blocks = map->tilesets[1];
  // The terrain set has 4 tiles starting at gid 1, so it covers 1 to 4 and the next set begins at
  // 5.
  EXPECT_EQ(blocks.firstGid, 5u);
  EXPECT_EQ(blocks.name, "blocks");
  EXPECT_EQ(blocks.source, "blocks.tsx");
  EXPECT_EQ(blocks.tileWidth, 16);
  EXPECT_EQ(blocks.tileHeight, 16);
  EXPECT_EQ(blocks.tileCount, 2);
  EXPECT_EQ(blocks.imagePath, tmx_test::fixturePath("blocks.png"));
  EXPECT_EQ(blocks.imageWidth, 32);
  EXPECT_EQ(blocks.imageHeight, 16);
}

struct GidCase {
  uint32_t gid;
  const char* tileset;  // nullptr: the gid belongs to no tileset
  TmxProperties properties;
};

TEST(TmxTilesets, TilePropertiesByGidComeFromTheRightTileset) {
  std::optional<engine::TmxMap> map = tmx_test::loadFixture("map_csv.tmx");
  ASSERT_TRUE(map);
  // The cases sit on the borders: 4 is the last terrain tile and 5 the first block. Gid 7 lies
  // past the two block tiles, 5 and 6, yet still yields that tileset with no properties, so the
  // tile count does not limit the lookup. A tile without properties compares equal to an empty
  // set.
  const GidCase cases[] = {
      {0, nullptr, {}},
      {1, "terrain", {{"walkable", "true"}}},
      {2, "terrain", {}},
      {4, "terrain", {{"cost", "2.5"}, {"kind", "rock"}}},
      {5, "blocks", {{"height", "1"}, {"type", "3"}, {"width", "2"}}},
      {6, "blocks", {{"height", "0"}, {"type", "3"}, {"width", "0"}}},
      {7, "blocks", {}},
  };
  for (const GidCase& c : cases) {
    const engine::TmxTileset* tileset = map->tilesetForGid(c.gid);
    // Null on either side becomes the same word, so a missing tileset can be compared and printed
    // like a name.
    EXPECT_EQ(tileset ? tileset->name : "(none)", c.tileset ? c.tileset : "(none)") << c.gid;
    EXPECT_EQ(map->tilePropertiesForGid(c.gid), c.properties) << c.gid;
  }
}

TEST(TmxTilesets, ObstacleCellsReadTheirBlockProperties) {
  std::optional<engine::TmxMap> map = tmx_test::loadFixture("map_gzip.tmx");
  ASSERT_TRUE(map);
  // Goes from cell to gid to properties: the block layer holds gid 5 at (1, 1) and gid 6 at (2,
  // 1).
  const TmxProperties& topLeft = map->tilePropertiesForGid(map->gidAt("block", 1, 1));
  EXPECT_EQ(topLeft.at("type"), "3");
  EXPECT_EQ(topLeft.at("width"), "2");
  EXPECT_EQ(topLeft.at("height"), "1");
  EXPECT_EQ(map->tilePropertiesForGid(map->gidAt("block", 2, 1)).at("height"), "0");
}

TEST(TmxTilesets, LoadsThroughTheAssetRootWithTilesetsBesideTheMap) {
  engine::FileSystem& files = engine::FileSystem::instance();
  // The file system object is shared by the whole process. The old root is put back before the
  // first ASSERT, because a failed ASSERT leaves the test at once and later tests would then run
  // with this root.
  std::string previousRoot = files.assetRoot();
  files.setAssetRoot(TW_TEST_DATA_DIR);
  std::optional<engine::TmxMap> map = engine::loadTmx("tmx/map_zstd.tmx");
  files.setAssetRoot(previousRoot);
  ASSERT_TRUE(map);
  ASSERT_EQ(map->tilesets.size(), 2u);
  // The image path stays relative to the asset root, in the same form as the path given to
  // loadTmx.
  EXPECT_EQ(map->tilesets[1].imagePath, "tmx/blocks.png");
  EXPECT_EQ(map->tilePropertiesForGid(5).at("width"), "2");
}

TEST(TmxTilesets, TilesetPathsAreRelativeToTheMapsFolder) {
  tmx_test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "maps" / "sets");
  std::filesystem::copy_file(tmx_test::fixturePath("blocks.tsx"),
                             dir.path() / "maps" / "sets" / "blocks.tsx");
  std::string text = *tmx_test::readTextFile(tmx_test::fixturePath("map_csv.tmx"));
  // 19 is the length of the replaced text, source="blocks.tsx" with its quotes. If the fixture no
  // longer contained it, find would give npos and replace would throw.
  text.replace(text.find("source=\"blocks.tsx\""), 19, "source=\"sets/blocks.tsx\"");
  // No map is written at this path. The text is passed in directly, and the path only tells the
  // parser which folder to start from.
  std::string mapPath = (dir.path() / "maps" / "level.tmx").string();
  std::vector<std::string> asked;
  std::optional<engine::TmxMap> map =
      engine::parseTmx(text, mapPath, [&asked](const std::string& path) {
        asked.push_back(path);
        return tmx_test::readTextFile(path);
      });
  ASSERT_TRUE(map);
  // The reader is asked exactly once, for the tileset. The image path below is resolved against
  // the tileset's folder, and blocks.png need not exist there.
  EXPECT_EQ(asked, std::vector<std::string>{(dir.path() / "maps" / "sets" / "blocks.tsx").string()});
  EXPECT_EQ(map->tilesets[1].imagePath, (dir.path() / "maps" / "sets" / "blocks.png").string());
}

}  // namespace
