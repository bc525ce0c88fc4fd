// Tile maps: any text as a map file, parsed as the game's map loader does,
// then asked the questions the tile-map node and the battle ask of it.
// A map that names "blocks.tsx" next to itself gets one fixed external
// tileset; every other file it names is absent.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/tmx.h"
#include "fuzz/fuzz_common.h"

namespace {

const char kMapPath[] = "map/fuzz.tmx";
const char kTilesetPath[] = "map/blocks.tsx";
const char kTilesetText[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="blocks" tilewidth="16" tileheight="16" tilecount="2" columns="2">
 <image source="blocks.png" width="32" height="16"/>
 <tile id="0">
  <properties>
   <property name="type" type="int" value="3"/>
   <property name="width" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="type" type="int" value="3"/>
  </properties>
 </tile>
</tileset>
)";

std::optional<std::string> serveOneTileset(const std::string& path) {
  if (path == kTilesetPath) return std::string(kTilesetText);
  return std::nullopt;
}

// Every cell lookup, including the ring of cells just outside the layer.
void askEveryCell(const engine::TmxMap& map, const engine::TmxTileLayer& layer) {
  for (int row = -1; row <= layer.height && row <= 64; ++row) {
    for (int column = -1; column <= layer.width && column <= 64; ++column) {
      uint32_t gid = layer.gidAt(column, row);
      layer.flipAt(column, row);
      map.tilesetForGid(gid);
      map.tilePropertiesForGid(gid);
    }
  }
  layer.flippedCellCount();
}

void askAboutObjects(const engine::TmxMap& map, const engine::TmxObjectGroup& group) {
  for (const engine::TmxObject& object : group.objects) {
    map.findObject(group.name, object.name);
    object.property("type");
    map.tilePropertiesForGid(object.gid);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<engine::TmxMap> map = engine::parseTmx(text, kMapPath, serveOneTileset);
  if (!map) return 0;
  for (const engine::TmxTileLayer& layer : map->layers) askEveryCell(*map, layer);
  for (const engine::TmxObjectGroup& group : map->objectGroups) askAboutObjects(*map, group);
  return 0;
}
