// `inspect` for tile maps: sizes, tilesets with their tile properties,
// tile layers and object groups, as the engine's loader reads them.

#include "engine/assets/tmx.h"
#include "tools/file_report.h"
#include "tools/report_json.h"

namespace {

using namespace report;

// Name and value are both written as strings, alternating as key and value of one object. A
// property that looks like a number therefore stays quoted, and an empty set prints as {}.
void writeProperties(Writer& json, const engine::TmxProperties& properties) {
  json.StartObject();
  for (const auto& [name, value] : properties) {
    writeString(json, name);
    writeString(json, value);
  }
  json.EndObject();
}

void writeTileset(Writer& json, const engine::TmxTileset& tileset) {
  json.StartObject();
  json.Key("firstgid");
  json.Uint(tileset.firstGid);
  json.Key("name");
  writeString(json, tileset.name);
  json.Key("tiles");
  json.StartObject();
  for (const auto& [localId, properties] : tileset.tileProperties) {
    // JSON keys must be strings, so the number is converted. The id is local to the tileset: with
    // a firstgid of 101, key "5" stands for tile 106 of the map.
    writeString(json, std::to_string(localId));
    writeProperties(json, properties);
  }
  json.EndObject();
  json.EndObject();
}

void writeLayer(Writer& json, const engine::TmxTileLayer& layer) {
  json.StartObject();
  json.Key("name");
  writeString(json, layer.name);
  json.Key("width");
  json.Int(layer.width);
  json.Key("height");
  json.Int(layer.height);
  json.Key("gids");
  json.StartArray();
  // The ids are unsigned 32-bit values; Uint prints those above 2147483647 as they are, where Int
  // would turn them negative.
  for (uint32_t gid : layer.gids) json.Uint(gid);
  json.EndArray();
  json.Key("flipped");
  // This is a count of cells for the whole layer, not a list of which ones are flipped.
  json.Int(layer.flippedCellCount());
  json.EndObject();
}

// Position and size go through writeNumber, so 64.0 prints as 64 while 12.5 keeps its fraction.
// Properties use the same form as those of tiles.
void writeObject(Writer& json, const engine::TmxObject& object) {
  json.StartObject();
  json.Key("name");
  writeString(json, object.name);
  json.Key("type");
  writeString(json, object.type);
  json.Key("x");
  writeNumber(json, object.x);
  json.Key("y");
  writeNumber(json, object.y);
  json.Key("width");
  writeNumber(json, object.width);
  json.Key("height");
  writeNumber(json, object.height);
  json.Key("properties");
  writeProperties(json, object.properties);
  json.EndObject();
}

void writeObjectGroup(Writer& json, const engine::TmxObjectGroup& group) {
  json.StartObject();
  json.Key("name");
  writeString(json, group.name);
  json.Key("objects");
  json.StartArray();
  for (const engine::TmxObject& object : group.objects) writeObject(json, object);
  json.EndArray();
  json.EndObject();
}

// Writes a key and its array, calling `write` once per item in the vector's order. The callback
// must write exactly one complete value; an empty vector still gives the key with [], so readers
// of the report can rely on the key being there.
template <typename Item, typename WriteItem>
void writeArray(Writer& json, const char* key, const std::vector<Item>& items, WriteItem write) {
  json.Key(key);
  json.StartArray();
  for (const Item& item : items) write(json, item);
  json.EndArray();
}

std::string mapJson(const engine::TmxMap& map) {
  rapidjson::StringBuffer buffer;
  Writer json(buffer);
  // Arrays on one line keep a layer's gid list compact and readable.
  json.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  json.StartObject();
  json.Key("width");
  json.Int(map.width);
  json.Key("height");
  json.Int(map.height);
  json.Key("tilewidth");
  json.Int(map.tileWidth);
  json.Key("tileheight");
  json.Int(map.tileHeight);
  writeArray(json, "tilesets", map.tilesets, writeTileset);
  writeArray(json, "layers", map.layers, writeLayer);
  writeArray(json, "objectgroups", map.objectGroups, writeObjectGroup);
  json.EndObject();
  return buffer.GetString();
}

}  // namespace

std::optional<std::string> inspectTmx(const std::string& path, const std::string& text) {
  // readDiskFile is handed over as the way to fetch further files, so whatever the parser asks for
  // by path is read from disk.
  std::optional<engine::TmxMap> map = engine::parseTmx(text, path, readDiskFile);
  if (!map) return std::nullopt;
  return mapJson(*map);
}
