#pragma once
// Decoding of a tile layer's <data> element in each format the tile-map
// editor writes: XML <tile> elements, CSV, and base64 either plain or
// compressed with zlib, gzip or zstd.

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::tmx_detail {

// The raw gids (flip bits still set) of exactly cellCount cells, row-major
// from the top row. Throws TmxError when the data is damaged, has another
// number of cells, or uses an unknown encoding or compression.
std::vector<uint32_t> decodeLayerData(const pugi::xml_node& data, size_t cellCount);

}  // namespace engine::tmx_detail
