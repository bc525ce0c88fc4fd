// Broken maps give no map and exactly one log line naming the file and the
// fault; no input, however damaged, crashes the reader.

#include <gtest/gtest.h>

#include "engine/platform/file_system.h"
#include "tests/engine/tmx/tmx_test_support.h"

namespace {

using tmx_test::LogCapture;

// Feeds damaged maps to the TMX reader and checks that no map comes back and that the log names
// the path and the fault. Two parameterised suites run one such check over fixture files and over
// texts written here; single tests cover external tilesets and the asset root. The last test
// damages good fixtures itself and compares the number of refusals with the number of log lines.
// Each test creates its LogCapture before the call it watches, so that the line is caught.
struct BrokenFile {
  const char* file;
  const char* fault;  // part of the log line
};

class BrokenFixtures : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFixtures, GiveNoMapAndOneLogLine) {
  LogCapture log;
  std::string path = tmx_test::fixturePath(GetParam().file);
  EXPECT_FALSE(tmx_test::parseFile(path));
  std::vector<std::string> lines = log.lines();
  // parseFile gives no map but logs nothing itself when the file can't be read, so an absent
  // fixture fails here instead of passing as a refused map.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().fault), std::string::npos) << lines[0];
}

// A TMX gid takes 4 bytes, so the expected 48 bytes are 12 cells; 44 bytes are one cell short.
INSTANTIATE_TEST_SUITE_P(
    EditorSavedMapsDamaged, BrokenFixtures,
    testing::Values(BrokenFile{"broken_truncated.tmx", "malformed XML"},
                    BrokenFile{"broken_bad_base64.tmx", "bad base64"},
                    BrokenFile{"broken_wrong_length.tmx", "44 bytes, expected 48"},
                    BrokenFile{"broken_unknown_compression.tmx", "compression \"lzma\""},
                    BrokenFile{"broken_unknown_encoding.tmx", "encoding \"hex\""},
                    BrokenFile{"broken_missing_tileset.tmx", "missing tileset"},
                    BrokenFile{"broken_chunked.tmx", "infinite maps"},
                    BrokenFile{"broken_bad_zlib.tmx", "damaged zlib"},
                    BrokenFile{"broken_bad_csv.tmx", "bad gid \"x\""}));

// Leaves the <map> element open: each text built on it has to add its own content and "</map>", or
// it would fail as malformed XML instead of for its intended fault.
const char* const kHeader =
    R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">)";

struct BrokenText {
  // Becomes part of the GoogleTest name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* label;
  std::string text;
  const char* fault;
};

class BrokenTexts : public testing::TestWithParam<BrokenText> {};

TEST_P(BrokenTexts, GiveNoMapAndOneLogLine) {
  LogCapture log;
  // The map comes from the text, so no file has to exist at this path; it is the name expected in
  // the log line.
  EXPECT_FALSE(engine::parseTmx(GetParam().text, "maps/inline.tmx", tmx_test::readTextFile));
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("maps/inline.tmx"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(GetParam().fault), std::string::npos) << lines[0];
}

// Wraps a <data> element in a layer of the same 2 x 1 size as the map, which leaves the data as
// the only fault. The reader then expects 2 cells, or 8 bytes once decoded.
std::string withLayer(const std::string& data) {
  return std::string(kHeader) + R"(<layer name="ground" width="2" height="1">)" + data +
         "</layer></map>";
}

// Several values sit just past a limit: 4294967296 is 2^32, one more than a 32-bit gid can hold,
// and three <tile/> elements overfill 2 cells. The huge layer asks for 100000 x 100000 =
// 10,000,000,000 cells. In the polygon, the second point "5" has no y.
INSTANTIATE_TEST_SUITE_P(
    HandWritten, BrokenTexts,
    testing::Values(
        BrokenText{"Empty", "", "malformed XML"},
        BrokenText{"NotAMap", "<tileset/>", "no <map> element"},
        BrokenText{"Isometric",
                   R"(<map orientation="isometric" width="1" height="1" tilewidth="8" tileheight="8"/>)",
                   "orientation \"isometric\""},
        BrokenText{"NoTileSize", R"(<map orientation="orthogonal" width="1" height="1"/>)",
                   "tile size"},
        BrokenText{"NegativeLayerWidth",
                   std::string(kHeader) + R"(<layer name="g" width="-2" height="1"/></map>)",
                   "negative width"},
        BrokenText{"HugeLayer",
                   std::string(kHeader) +
                       R"(<layer name="g" width="100000" height="100000"><data/></layer></map>)",
                   "too large"},
        BrokenText{"LayerWithoutData",
                   std::string(kHeader) + R"(<layer name="g" width="2" height="1"/></map>)",
                   "has no <data>"},
        BrokenText{"TooManyXmlTiles", withLayer("<data><tile/><tile/><tile/></data>"),
                   "more than 2 cells"},
        BrokenText{"TooFewCsvCells", withLayer(R"(<data encoding="csv">1</data>)"),
                   "holds 1 cells, expected 2"},
        BrokenText{"CsvGidTooLarge", withLayer(R"(<data encoding="csv">1,4294967296</data>)"),
                   "bad gid"},
        BrokenText{"Base64BadPadding", withLayer(R"(<data encoding="base64">AQAAAAIAAA=A</data>)"),
                   "bad base64"},
        // Zstd frame of the cells 1 and 2 with its last bytes cut off.
        BrokenText{"TruncatedZstd",
                   withLayer(R"(<data encoding="base64" compression="zstd">KLUv/SAIQQAAAQAA</data>)"),
                   "damaged zstd"},
        BrokenText{"ChunkInFiniteMap",
                   withLayer(R"(<data encoding="csv"><chunk x="0" y="0" width="2" height="1">1,2</chunk></data>)"),
                   "chunked"},
        BrokenText{"TilesetWithoutFirstGid",
                   std::string(kHeader) + R"(<tileset name="t" tilewidth="8" tileheight="8"/></map>)",
                   "firstgid"},
        BrokenText{"BadPolygon",
                   std::string(kHeader) +
                       R"(<objectgroup name="logic"><object id="1"><polygon points="0,0 5"/></object></objectgroup></map>)",
                   "bad point list"}),
    [](const testing::TestParamInfo<BrokenText>& info) { return info.param.label; });

TEST(TmxBrokenTileset, MalformedExternalTilesetNamesMapAndTileset) {
  tmx_test::TempDir dir;
  std::string tsx = (dir.path() / "sets.tsx").string();
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // parseTmx reads it. The tag is never closed, which makes the tileset malformed while the map
  // around it is well formed.
  std::ofstream(tsx) << "<tileset name=\"s\" tilewidth=\"8\"";
  std::string text = std::string(kHeader) + R"(<tileset firstgid="1" source="sets.tsx"/></map>)";
  // No map is written here; the path only tells the reader in which folder to look for sets.tsx.
  std::string mapPath = (dir.path() / "level.tmx").string();
  LogCapture log;
  EXPECT_FALSE(engine::parseTmx(text, mapPath, tmx_test::readTextFile));
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(mapPath), std::string::npos) << lines[0];
  // Matching the tileset path together with the fault shows that the tileset is blamed, not the
  // map that refers to it.
  EXPECT_NE(lines[0].find(tsx + ": malformed XML"), std::string::npos) << lines[0];
}

TEST(TmxBrokenTileset, ExternalTilesetWithoutAReaderIsMissing) {
  LogCapture log;
  std::string text = std::string(kHeader) + R"(<tileset firstgid="1" source="sets.tsx"/></map>)";
  // With no reader function the tileset can't be fetched, yet its source is still resolved against
  // the map's folder: sets.tsx beside maps/level.tmx becomes maps/sets.tsx.
  EXPECT_FALSE(engine::parseTmx(text, "maps/level.tmx", nullptr));
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("missing tileset maps/sets.tsx"), std::string::npos) << lines[0];
}

TEST(TmxBrokenAsset, MissingMapInTheAssetRootLogsOneLine) {
  engine::FileSystem& files = engine::FileSystem::instance();
  std::string previousRoot = files.assetRoot();
  files.setAssetRoot(TW_TEST_DATA_DIR);
  LogCapture log;
  EXPECT_FALSE(engine::loadTmx("tmx/absent.tmx"));
  // The file system is shared by the whole process, so the root is put back before the ASSERT
  // below, which could otherwise leave the test early with the fixture root still set.
  files.setAssetRoot(previousRoot);
  std::vector<std::string> lines = log.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("tmx/absent.tmx"), std::string::npos) << lines[0];
}

// Every cut and every single-byte change of every editor-saved map either
// reads or is refused with exactly one log line, and never crashes.
TEST(TmxDamage, CutsAndByteChangesNeverCrashAndLogOncePerRefusal) {
  const char* const maps[] = {"map_csv.tmx",  "map_xml.tmx",  "map_base64.tmx",
                              "map_zlib.tmx", "map_gzip.tmx", "map_zstd.tmx"};
  LogCapture log;
  size_t refused = 0;
  // Parses one damaged text under the fixture's real path, so that relative tileset sources still
  // resolve, and counts it if refused. mustRefuse marks damage that can't leave a readable map.
  auto tryParse = [&refused](const std::string& text, const std::string& path, bool mustRefuse) {
    bool read = engine::parseTmx(text, path, tmx_test::readTextFile).has_value();
    EXPECT_FALSE(read && mustRefuse) << path << " cut at " << text.size();
    refused += read ? 0 : 1;
  };
  for (const char* name : maps) {
    std::string path = tmx_test::fixturePath(name);
    std::string text = *tmx_test::readTextFile(path);
    size_t mapEnd = text.rfind("</map>");
    ASSERT_NE(mapEnd, std::string::npos);
    // The closing tag has 6 characters, so the longest cut, mapEnd + 5, still lacks its ">". With
    // mapEnd at 100 the cuts keep 0 to 105 characters. Longer cuts would hold a complete map and
    // could rightly be read.
    for (size_t cut = 0; cut <= mapEnd + 5; ++cut) tryParse(text.substr(0, cut), path, true);
    for (size_t at = 0; at < text.size(); ++at) {
      for (char replacement : {'\0', '9', '<', '/'}) {
        // Putting the same character back would only parse the undamaged map again.
        if (text[at] == replacement) continue;
        std::string changed = text;
        changed[at] = replacement;
        // A changed byte may still leave a valid map, for example a digit turned into 9, so either
        // result is accepted.
        tryParse(changed, path, false);
      }
    }
  }
  // The capture spans all parses, so maps that were read must log nothing: any line from them
  // would push the total above the refusals.
  EXPECT_EQ(log.lines().size(), refused);
}

}  // namespace
