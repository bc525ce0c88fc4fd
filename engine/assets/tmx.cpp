/*
 * Answers questions about a parsed map and loads one from the asset root. The lookups only read
 * the vectors and maps in TmxMap, and a miss gives 0, an unset flip, null or an empty property
 * set, not an error. Pointers they return lead into the map itself, so they last only while it
 * lives and its lists stay unchanged. loadTmx reads the text and leaves the parsing to parseTmx,
 * passing a reader for external tilesets.
 */
#include "engine/assets/tmx.h"

#include "engine/platform/file_system.h"

namespace engine {

namespace {

// The index of a cell in a row-major grid, or -1 outside it.
long cellIndex(int width, int height, int column, int row) {
  // The column needs its own check: in a grid 10 wide, column 10 of row 0 would otherwise land on
  // index 10, the first cell of row 1. Column 3 of row 2 gives 23.
  if (column < 0 || row < 0 || column >= width || row >= height) return -1;
  return long(row) * width + column;
}

template <typename Item>
const Item* findByName(const std::vector<Item>& items, const std::string& name) {
  // A linear search in list order, so the first of several items with the same name is found.
  for (const Item& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

}  // namespace

uint32_t TmxTileLayer::gidAt(int column, int row) const {
  long index = cellIndex(width, height, column, row);
  // The size is checked too, so a layer with fewer gids than width * height reads as empty past
  // its end.
  return index < 0 || size_t(index) >= gids.size() ? 0 : gids[index];
}

TmxFlip TmxTileLayer::flipAt(int column, int row) const {
  long index = cellIndex(width, height, column, row);
  return index < 0 || size_t(index) >= flips.size() ? TmxFlip{} : flips[index];
}

int TmxTileLayer::flippedCellCount() const {
  int count = 0;
  for (const TmxFlip& flip : flips) count += flip.any() ? 1 : 0;
  return count;
}

const std::string* TmxObject::property(const std::string& key) const {
  auto found = properties.find(key);
  return found == properties.end() ? nullptr : &found->second;
}

const TmxObject* TmxObjectGroup::findObject(const std::string& objectName) const {
  return findByName(objects, objectName);
}

const TmxTileLayer* TmxMap::layer(const std::string& name) const {
  return findByName(layers, name);
}

const TmxObjectGroup* TmxMap::objectGroup(const std::string& name) const {
  return findByName(objectGroups, name);
}

uint32_t TmxMap::gidAt(const std::string& layerName, int column, int row) const {
  const TmxTileLayer* found = layer(layerName);
  return found ? found->gidAt(column, row) : 0;
}

const TmxObject* TmxMap::findObject(const std::string& groupName,
                                    const std::string& objectName) const {
  const TmxObjectGroup* group = objectGroup(groupName);
  return group ? group->findObject(objectName) : nullptr;
}

const TmxTileset* TmxMap::tilesetForGid(uint32_t gid) const {
  const TmxTileset* best = nullptr;
  for (const TmxTileset& tileset : tilesets) {
    // With tilesets starting at 1 and 101, gid 50 finds the first and gid 150 the second; gid 0
    // finds none. The order of the list does not matter, and tileCount is not consulted.
    if (tileset.firstGid <= gid && (!best || tileset.firstGid > best->firstGid)) best = &tileset;
  }
  return best;
}

const TmxProperties& TmxMap::tilePropertiesForGid(uint32_t gid) const {
  // Static, because the function returns a reference that must outlive the call.
  static const TmxProperties none;
  const TmxTileset* tileset = tilesetForGid(gid);
  if (!tileset) return none;
  // Tile properties are keyed by local id: gid 150 in a tileset starting at 101 is tile 49.
  // tilesetForGid never picks a firstGid above gid, so the unsigned subtraction cannot wrap.
  auto found = tileset->tileProperties.find(gid - tileset->firstGid);
  return found == tileset->tileProperties.end() ? none : found->second;
}

std::optional<TmxMap> loadTmx(const std::string& assetPath) {
  const FileSystem& files = FileSystem::instance();
  std::optional<std::string> text = files.readFile(assetPath);  // logs a missing map itself
  if (!text) return std::nullopt;
  return parseTmx(*text, assetPath,
                  [&files](const std::string& path) { return files.readFileIfExists(path); });
}

}  // namespace engine
