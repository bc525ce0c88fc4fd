// Reading a TMX document into a TmxMap. Any problem throws a TmxError deep
// inside; parseTmx catches it and reports it as one log line.

#include <pugixml.hpp>

#include <charconv>
#include <string_view>

#include "engine/assets/tmx.h"
#include "engine/assets/tmx_error.h"
#include "engine/assets/tmx_layer_data.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

using tmx_detail::TmxError;

// These flags share the 32-bit number with the tile's gid. For example, 0xA0000007 is gid 7
// flipped horizontally and diagonally.
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
// The fourth bit is the editor's hexagonal 120-degree turn; it is cleared
// with the others so a gid always names a tile.
constexpr uint32_t kFlagBits = 0xF0000000u;

// Far beyond any real map; keeps hostile files from allocating gigabytes.
constexpr size_t kMaxLayerCells = size_t(1) << 24;
// Bounds the recursion in readLayers. The map element counts as depth 0, so 32 nested groups are
// accepted and the 33rd throws.
constexpr int kMaxGroupDepth = 32;

// Keeps the trailing slash so that joinPath can simply append: "maps/a.tmx" gives "maps/". A bare
// file name gives an empty folder, which leaves relative paths unchanged.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string joinPath(const std::string& folder, const std::string& relative) {
  // An empty path stays empty, so a tileset without an image does not end up with its folder as
  // the image path. A leading slash marks a path that is already complete.
  if (relative.empty() || relative.front() == '/') return relative;
  return folder + relative;
}

// The prefix names the file at fault. It is empty for the map itself, because parseTmx puts the
// map's path in front of every message.
pugi::xml_document parseXml(const std::string& text, const std::string& messagePrefix) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (!result) {
    throw TmxError(messagePrefix + "malformed XML (" + result.description() + " at byte " +
                   std::to_string(result.offset) + ")");
  }
  return doc;
}

// The fallback applies when the attribute is missing. A null node works too, so a tileset without
// an image element gets an image size of zero.
int nonNegativeInt(const pugi::xml_node& node, const char* name, int fallback) {
  int value = node.attribute(name).as_int(fallback);
  if (value < 0) {
    throw TmxError(std::string("negative ") + name + " in <" + node.name() + ">");
  }
  return value;
}

TmxProperties readProperties(const pugi::xml_node& owner) {
  TmxProperties properties;
  for (pugi::xml_node property : owner.child("properties").children("property")) {
    // The presence of the attribute decides, not its content: value="" stays an empty string. If a
    // name occurs twice, the later property replaces the earlier one.
    pugi::xml_attribute value = property.attribute("value");
    // Multi-line strings are stored as the element's text instead.
    properties[property.attribute("name").value()] =
        value ? value.value() : property.child_value();
  }
  return properties;
}

// --- tilesets ---

TmxTileset readTilesetBody(const pugi::xml_node& node, const std::string& folder) {
  // The folder must be that of the file holding this element, since image paths are relative to
  // it: the map's folder for an embedded tileset, the tileset file's own for an external one.
  TmxTileset tileset;
  tileset.name = node.attribute("name").value();
  tileset.tileWidth = nonNegativeInt(node, "tilewidth", 0);
  tileset.tileHeight = nonNegativeInt(node, "tileheight", 0);
  tileset.spacing = nonNegativeInt(node, "spacing", 0);
  tileset.margin = nonNegativeInt(node, "margin", 0);
  tileset.tileCount = nonNegativeInt(node, "tilecount", 0);
  tileset.columns = nonNegativeInt(node, "columns", 0);
  pugi::xml_node image = node.child("image");
  tileset.imageSource = image.attribute("source").value();
  tileset.imagePath = joinPath(folder, tileset.imageSource);
  tileset.imageWidth = nonNegativeInt(image, "width", 0);
  tileset.imageHeight = nonNegativeInt(image, "height", 0);
  for (pugi::xml_node tile : node.children("tile")) {
    TmxProperties properties = readProperties(tile);
    // Tiles without properties get no entry, so a lookup by tile id must expect to find nothing.
    if (!properties.empty()) tileset.tileProperties[tile.attribute("id").as_uint()] = properties;
  }
  return tileset;
}

TmxTileset readExternalTileset(const std::string& tsxPath, const TmxFileReader& readFile) {
  // An empty reader function is treated like a file that cannot be found, so maps with only
  // embedded tilesets can be parsed without one.
  std::optional<std::string> text = readFile ? readFile(tsxPath) : std::nullopt;
  if (!text) throw TmxError("missing tileset " + tsxPath);
  pugi::xml_document doc = parseXml(*text, "tileset " + tsxPath + ": ");
  pugi::xml_node root = doc.child("tileset");
  if (!root) throw TmxError("tileset " + tsxPath + ": no <tileset> element");
  return readTilesetBody(root, folderOf(tsxPath));
}

TmxTileset readTileset(const pugi::xml_node& node, const std::string& mapPath,
                       const TmxFileReader& readFile) {
  uint32_t firstGid = node.attribute("firstgid").as_uint(0);
  // Gid 0 stands for an empty cell, so no tileset may start there. A start with flag bits set
  // could never match a cell's gid, from which those bits are removed.
  if (firstGid == 0 || (firstGid & kFlagBits)) throw TmxError("tileset without a valid firstgid");
  std::string source = node.attribute("source").value();
  TmxTileset tileset = source.empty()
                           ? readTilesetBody(node, folderOf(mapPath))
                           : readExternalTileset(joinPath(folderOf(mapPath), source), readFile);
  // Set after the body is read, because firstgid and source come from the map's own element and
  // readTilesetBody leaves them alone.
  tileset.firstGid = firstGid;
  tileset.source = source;
  return tileset;
}

// --- layers ---

// Visibility and opacity that group layers pass down to what they hold.
struct LayerStyle {
  bool visible = true;
  float opacity = 1;
};

LayerStyle styleOf(const pugi::xml_node& node, const LayerStyle& parent) {
  // A hidden group hides everything inside it, whatever the inner layers say. Opacities multiply:
  // a layer at 0.5 inside a group at 0.5 ends up at 0.25.
  return {parent.visible && node.attribute("visible").as_int(1) != 0,
          parent.opacity * node.attribute("opacity").as_float(1)};
}

TmxFlip flipOf(uint32_t rawGid) {
  return {(rawGid & kFlipHorizontal) != 0, (rawGid & kFlipVertical) != 0,
          (rawGid & kFlipDiagonal) != 0};
}

TmxTileLayer readTileLayer(const pugi::xml_node& node, const TmxMap& map,
                           const LayerStyle& parent) {
  TmxTileLayer layer;
  layer.name = node.attribute("name").value();
  // A layer without its own size takes the map's, so readMapHeader must have filled the map in
  // before this runs.
  layer.width = nonNegativeInt(node, "width", map.width);
  layer.height = nonNegativeInt(node, "height", map.height);
  LayerStyle style = styleOf(node, parent);
  layer.visible = style.visible;
  layer.opacity = style.opacity;
  layer.properties = readProperties(node);

  // Widened before multiplying, since the product of two large ints could overflow and slip past
  // the limit. A layer of 4096 by 4096 cells is exactly at the limit and still accepted.
  size_t cells = size_t(layer.width) * size_t(layer.height);
  if (cells > kMaxLayerCells) throw TmxError("layer \"" + layer.name + "\" is too large");
  pugi::xml_node data = node.child("data");
  if (!data) throw TmxError("layer \"" + layer.name + "\" has no <data>");
  std::vector<uint32_t> raw;
  try {
    raw = tmx_detail::decodeLayerData(data, cells);
  } catch (const TmxError& error) {
    // Rethrown with the layer's name, which decodeLayerData does not know.
    throw TmxError("layer \"" + layer.name + "\": " + error.what());
  }
  layer.gids.reserve(cells);
  layer.flips.reserve(cells);
  // The two lists run in parallel: entry i of flips belongs to entry i of gids. Both are filled
  // for empty cells as well, so an index from row and column fits either.
  for (uint32_t gid : raw) {
    layer.gids.push_back(gid & ~kFlagBits);
    layer.flips.push_back(flipOf(gid));
  }
  return layer;
}

// --- objects ---

[[noreturn]] void throwBadPoints(std::string_view text) {
  throw TmxError("bad point list \"" + std::string(text.substr(0, 20)) + "\"");
}

// The whole text must be one number, without spaces or a leading plus sign. from_chars ignores the
// locale, so the decimal sign is always a point.
double parseCoordinate(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throwBadPoints(text);
  }
  return value;
}

// "x1,y1 x2,y2 ..." as the editor writes polygon and polyline corners.
std::vector<TmxPoint> parsePoints(std::string_view text) {
  std::vector<TmxPoint> points;
  while (!text.empty()) {
    size_t space = text.find(' ');
    std::string_view pair = text.substr(0, space);
    // The test for npos is essential: npos + 1 wraps to 0, which would remove nothing and read the
    // last pair forever.
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    // Repeated spaces produce empty pairs, which are skipped.
    if (pair.empty()) continue;
    size_t comma = pair.find(',');
    if (comma == std::string_view::npos) throwBadPoints(pair);
    points.push_back({parseCoordinate(pair.substr(0, comma)),
                      parseCoordinate(pair.substr(comma + 1))});
  }
  return points;
}

// The first matching child decides the shape. An object with none of them keeps the shape and
// points it was created with.
void readShape(const pugi::xml_node& node, TmxObject& object) {
  if (node.child("ellipse")) {
    object.shape = TmxShape::Ellipse;
  } else if (node.child("point")) {
    object.shape = TmxShape::Point;
  } else if (node.child("text")) {
    object.shape = TmxShape::Text;
  } else if (pugi::xml_node polygon = node.child("polygon")) {
    object.shape = TmxShape::Polygon;
    object.points = parsePoints(polygon.attribute("points").value());
  } else if (pugi::xml_node polyline = node.child("polyline")) {
    object.shape = TmxShape::Polyline;
    object.points = parsePoints(polyline.attribute("points").value());
  }
}

TmxObject readObject(const pugi::xml_node& node) {
  TmxObject object;
  object.id = node.attribute("id").as_int();
  object.name = node.attribute("name").value();
  pugi::xml_attribute type = node.attribute("class");
  // The class attribute wins even if it is empty; type is read only when class is absent.
  object.type = (type ? type : node.attribute("type")).value();
  object.x = node.attribute("x").as_double();
  object.y = node.attribute("y").as_double();
  object.width = node.attribute("width").as_double();
  object.height = node.attribute("height").as_double();
  object.rotation = node.attribute("rotation").as_double();
  // Masked like the cells of a tile layer. A missing gid reads as 0.
  object.gid = node.attribute("gid").as_uint() & ~kFlagBits;
  object.visible = node.attribute("visible").as_int(1) != 0;
  object.properties = readProperties(node);
  readShape(node, object);
  return object;
}

TmxObjectGroup readObjectGroup(const pugi::xml_node& node, const LayerStyle& parent) {
  TmxObjectGroup group;
  group.name = node.attribute("name").value();
  LayerStyle style = styleOf(node, parent);
  group.visible = style.visible;
  group.opacity = style.opacity;
  group.properties = readProperties(node);
  for (pugi::xml_node object : node.children("object")) group.objects.push_back(readObject(object));
  return group;
}

// --- the map ---

void readLayers(const pugi::xml_node& parentNode, const LayerStyle& style, int depth,
                TmxMap& map) {
  if (depth > kMaxGroupDepth) throw TmxError("group layers nested too deeply");
  // Groups are flattened: their layers join the map's lists in document order, with inherited
  // visibility and opacity already applied. Tile layers and object groups go to separate lists, so
  // the order between the two kinds is not kept. Other elements are passed over.
  for (pugi::xml_node node : parentNode.children()) {
    std::string_view kind = node.name();
    if (kind == "layer") {
      map.layers.push_back(readTileLayer(node, map, style));
    } else if (kind == "objectgroup") {
      map.objectGroups.push_back(readObjectGroup(node, style));
    } else if (kind == "group") {
      readLayers(node, styleOf(node, style), depth + 1, map);
    }
  }
}

void readMapHeader(const pugi::xml_node& root, TmxMap& map) {
  map.orientation = root.attribute("orientation").as_string("orthogonal");
  if (map.orientation != "orthogonal") {
    throw TmxError("unsupported orientation \"" + map.orientation + "\"");
  }
  if (root.attribute("infinite").as_int(0) != 0) {
    throw TmxError("infinite maps (chunked layer data) are not supported");
  }
  map.width = nonNegativeInt(root, "width", 0);
  map.height = nonNegativeInt(root, "height", 0);
  map.tileWidth = nonNegativeInt(root, "tilewidth", 0);
  map.tileHeight = nonNegativeInt(root, "tileheight", 0);
  // A map of zero width or height is accepted, but a tile size of zero is not.
  if (map.tileWidth == 0 || map.tileHeight == 0) throw TmxError("map without a tile size");
  map.properties = readProperties(root);
}

TmxMap readMap(const std::string& xmlText, const std::string& path,
               const TmxFileReader& readFile) {
  pugi::xml_document doc = parseXml(xmlText, "");
  pugi::xml_node root = doc.child("map");
  if (!root) throw TmxError("no <map> element");
  TmxMap map;
  // The header goes first because it rejects unsupported maps before any tileset file is read, and
  // because layers take their default size from it.
  readMapHeader(root, map);
  for (pugi::xml_node node : root.children("tileset")) {
    map.tilesets.push_back(readTileset(node, path, readFile));
  }
  readLayers(root, LayerStyle{}, 0, map);
  return map;
}

// Quoted pieces of a damaged file may hold line breaks or other control
// characters; the report must stay one line.
std::string asOneLine(std::string text) {
  for (char& c : text) {
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would otherwise be
    // negative and turn into spaces.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return text;
}

}  // namespace

std::optional<TmxMap> parseTmx(const std::string& xmlText, const std::string& path,
                               const TmxFileReader& readFile) {
  try {
    return readMap(xmlText, path, readFile);
  } catch (const std::exception& error) {
    logLine(asOneLine("tmx: " + path + ": " + error.what()));
  }
  return std::nullopt;
}

}  // namespace engine
