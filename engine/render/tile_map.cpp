/*
 * Builds a node tree from a TMX file and answers questions about its objects. init loads the map,
 * fixes the content scale and creates the visible layers; the lookups then read data_ and convert
 * objects to points on each call, so callers get copies they may change freely.
 */
#include "engine/render/tile_map.h"

#include <utility>

#include "engine/core/director.h"
#include "engine/render/tile_map_images.h"

namespace engine {

std::string MapObject::property(const std::string& key) const {
  auto found = properties.find(key);
  return found == properties.end() ? std::string() : found->second;
}

TileMap* TileMap::create(const std::string& tmxAssetPath) {
  return makeAutoreleased<TileMap>(tmxAssetPath);
}

bool TileMap::init(const std::string& tmxAssetPath) {
  float scale = Director::instance().contentScale();
  // This value is a divisor throughout, so a scale of zero or less is replaced by 1.
  contentScale_ = scale > 0 ? scale : 1;
  // The loader has logged why a map cannot be read; an empty map remains.
  data_ = loadTmx(tmxAssetPath).value_or(TmxMap{});
  tileSize_ = {float(data_.tileWidth) / contentScale_, float(data_.tileHeight) / contentScale_};
  setContentSize({tileSize_.width * float(data_.width), tileSize_.height * float(data_.height)});

  // Needs data_ to be loaded already, and is shared by the layers so that tilesets are looked up
  // once per map.
  TileMapImages images(data_);
  for (size_t index = 0; index < data_.layers.size(); ++index) {
    const TmxTileLayer& layerData = data_.layers[index];
    if (!layerData.visible) continue;
    TileLayer* tileLayer = TileLayer::create(layerData, images, tileSize_);
    // Hidden layers still use up an index: with the second of three hidden, the others get z 0 and
    // 2.
    addChild(tileLayer, static_cast<int>(index));
    layers_.push_back(tileLayer);
  }
  return true;
}

TileLayer* TileMap::layer(const std::string& name) const {
  for (const RefPtr<TileLayer>& tileLayer : layers_) {
    if (tileLayer->name() == name) return tileLayer.get();
  }
  return nullptr;
}

// Flips y from the top of the map to its bottom. In a map 320 pixels high at scale 2, a shape at y
// = 64 with height 32 has its bottom at 96, so its y is (320 - 96) / 2 = 112.
MapObject TileMap::toPoints(const TmxObject& object) const {
  double mapHeight = double(data_.height) * data_.tileHeight;
  // A tile object's (x, y) is its bottom-left corner; every other shape's
  // is its top-left corner.
  double bottom = object.gid != 0 ? object.y : object.y + object.height;
  MapObject result;
  result.name = object.name;
  result.type = object.type;
  result.x = static_cast<float>(object.x / contentScale_);
  result.y = static_cast<float>((mapHeight - bottom) / contentScale_);
  result.width = static_cast<float>(object.width / contentScale_);
  result.height = static_cast<float>(object.height / contentScale_);
  result.properties = object.properties;
  return result;
}

MapObject TileMap::object(const std::string& groupName, const std::string& objectName) const {
  const TmxObject* found = data_.findObject(groupName, objectName);
  return found ? toPoints(*found) : MapObject{};
}

std::vector<MapObject> TileMap::objects(const std::string& groupName) const {
  std::vector<MapObject> result;
  if (const TmxObjectGroup* group = data_.objectGroup(groupName)) {
    for (const TmxObject& object : group->objects) result.push_back(toPoints(object));
  }
  return result;
}

void TileMap::setNearestFilter(bool nearest) {
  for (const RefPtr<TileLayer>& tileLayer : layers_) tileLayer->setNearestFilter(nearest);
}

}  // namespace engine
