#pragma once
// A tile map as a node: one TileLayer child per visible tile layer of a TMX
// file, in file order (z = the layer's index among the file's tile layers),
// plus the file's object groups and tile properties for the code that reads
// a level from its map.
//
// Sizes and positions are points: the file's pixels divided by the
// director's content scale (art is drawn at that density). The node's
// content size is the whole map. Object positions are turned into the same
// units with the origin at the map's bottom-left corner, y up.
//
// A map that cannot be loaded still gives a node: an empty map of size zero
// with no layers and no objects, after the loader's one log line. Callers
// need not check for null.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/tmx.h"
#include "engine/core/node.h"
#include "engine/render/tile_map_layer.h"

namespace engine {

// One object of an object group in points, origin at the map's bottom-left
// corner: (x, y) is the object's bottom-left corner. A missing object reads
// as this struct left empty (all zero, no name, no properties).
struct MapObject {
  std::string name;
  std::string type;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  TmxProperties properties;  // every value as its text

  // The property's text, or an empty string when the object has none.
  std::string property(const std::string& key) const;
};

class TileMap : public Node {
 public:
  static TileMap* create(const std::string& tmxAssetPath);
  bool init(const std::string& tmxAssetPath);

  // In tiles.
  Size mapSize() const { return {float(data_.width), float(data_.height)}; }
  // One cell, in points.
  Size tileSize() const { return tileSize_; }

  // Null when the map has no visible tile layer by that name.
  TileLayer* layer(const std::string& name) const;
  // Exactly as the file has it (pixels, origin top-left); null when missing.
  const TmxObjectGroup* objectGroup(const std::string& name) const { return data_.objectGroup(name); }
  // The first object of that name in the group, in points (see MapObject).
  MapObject object(const std::string& groupName, const std::string& objectName) const;
  // Every object of the group in file order, in points; empty when the
  // group is missing.
  std::vector<MapObject> objects(const std::string& groupName) const;
  // The custom properties of the tile a gid shows, as text; empty when it
  // has none.
  const TmxProperties& propertiesForGid(uint32_t gid) const { return data_.tilePropertiesForGid(gid); }
  const TmxProperties& properties() const { return data_.properties; }

  // Nearest-neighbour sampling for every tile of every layer.
  void setNearestFilter(bool nearest);

 private:
  MapObject toPoints(const TmxObject& object) const;

  TmxMap data_;
  float contentScale_ = 1;
  Size tileSize_;
  std::vector<RefPtr<TileLayer>> layers_;  // in file order
};

}  // namespace engine
