#pragma once
// Tile maps in the TMX format the tile-map editor saves: orthogonal maps,
// embedded and external (.tsx) tilesets, tile layers in every data format
// the editor writes (XML, CSV, base64 plain / zlib / gzip / zstd), object
// groups and the custom properties of maps, tiles, layers and objects.
//
// This is only the data; drawing a map is a node's job. Positions and sizes
// stay exactly as the file has them: pixels, origin at the map's top-left
// corner, y growing downwards.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Every custom property as its text, whatever its declared type
// (a bool reads "true" or "false", a colour "#aarrggbb").
using TmxProperties = std::map<std::string, std::string>;

// The flip bits the editor stores in the top bits of a cell's gid.
struct TmxFlip {
  bool horizontal = false;
  bool vertical = false;
  bool diagonal = false;
  bool any() const { return horizontal || vertical || diagonal; }
};

struct TmxTileset {
  uint32_t firstGid = 1;
  std::string name;
  std::string source;  // the .tsx file as the map names it; empty when embedded
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  int tileCount = 0;
  int columns = 0;
  std::string imageSource;  // as written in the tileset
  std::string imagePath;    // imageSource joined to the folder of the file that names it
  int imageWidth = 0;
  int imageHeight = 0;
  std::map<uint32_t, TmxProperties> tileProperties;  // by local tile id
};

struct TmxTileLayer {
  std::string name;
  int width = 0;
  int height = 0;
  // Row-major from the top row, flip bits cleared; 0 is an empty cell.
  std::vector<uint32_t> gids;
  std::vector<TmxFlip> flips;  // parallel to gids
  bool visible = true;
  float opacity = 1;
  TmxProperties properties;

  // 0 for an empty cell or one outside the layer.
  uint32_t gidAt(int column, int row) const;
  TmxFlip flipAt(int column, int row) const;
  int flippedCellCount() const;
};

enum class TmxShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text };

struct TmxPoint {
  double x = 0;
  double y = 0;
};

struct TmxObject {
  int id = 0;
  std::string name;
  std::string type;  // the "type" attribute, or "class" as newer editors write it
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double rotation = 0;
  uint32_t gid = 0;  // tile objects only, flip bits cleared
  bool visible = true;
  TmxShape shape = TmxShape::Rectangle;
  std::vector<TmxPoint> points;  // polygon and polyline corners, relative to (x, y)
  TmxProperties properties;

  // The property's text, or nullptr.
  const std::string* property(const std::string& name) const;
};

struct TmxObjectGroup {
  std::string name;
  bool visible = true;
  float opacity = 1;
  TmxProperties properties;
  std::vector<TmxObject> objects;  // in file order

  // The first object with this name, or nullptr.
  const TmxObject* findObject(const std::string& name) const;
};

struct TmxMap {
  std::string orientation;
  int width = 0;  // in tiles
  int height = 0;
  int tileWidth = 0;  // in pixels
  int tileHeight = 0;
  TmxProperties properties;
  std::vector<TmxTileset> tilesets;  // in file order, firstGid ascending
  // Layers inside group layers are listed in file order like top-level ones.
  std::vector<TmxTileLayer> layers;
  std::vector<TmxObjectGroup> objectGroups;

  const TmxTileLayer* layer(const std::string& name) const;
  const TmxObjectGroup* objectGroup(const std::string& name) const;
  // 0 when the layer does not exist or the cell is empty or outside it.
  uint32_t gidAt(const std::string& layerName, int column, int row) const;
  const TmxObject* findObject(const std::string& groupName, const std::string& objectName) const;
  // The tileset a gid belongs to (the one with the largest firstGid not above it).
  const TmxTileset* tilesetForGid(uint32_t gid) const;
  // The properties of the tile a gid shows; an empty set when it has none.
  const TmxProperties& tilePropertiesForGid(uint32_t gid) const;
};

// Reads a file named by a path built from the map's path (external tilesets).
// It returns nullopt without logging: the map parser reports the failure.
using TmxFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Parses a map. `path` names the map in log lines, and its folder is where
// external tilesets are looked for. A broken map logs one line naming the
// file and what is wrong, and gives nullopt.
std::optional<TmxMap> parseTmx(const std::string& xmlText, const std::string& path,
                               const TmxFileReader& readFile);

// Loads a map and its tilesets from the asset root.
std::optional<TmxMap> loadTmx(const std::string& assetPath);

}  // namespace engine
