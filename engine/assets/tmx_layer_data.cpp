/*
 * Turns a layer's data element into raw 32-bit gids, one per cell. decodeLayerData picks a decoder
 * by the encoding attribute; the XML and CSV decoders parse one number at a time and count as they
 * go. Base64 text instead passes through a strict character check, decoding, optional
 * decompression under a byte limit, and assembly of four bytes per gid. Each path compares its
 * result with cellCount before returning, and malformed input ends in a TmxError.
 */
#include "engine/assets/tmx_layer_data.h"

#include <zlib.h>
#include <zstd.h>

#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/tmx_error.h"
#include "engine/platform/base64.h"

namespace engine::tmx_detail {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Takes unsigned decimal digits with optional white space around them. The end check refuses
// leftovers such as "12x", and a number past 4294967295 fails as out of range. All 32 bits are
// needed because flip flags sit on top: 2147483649 is gid 1 with the highest bit set.
uint32_t parseGid(std::string_view text) {
  std::string_view digits = trimmed(text);
  uint32_t gid = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), gid);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw TmxError("bad gid \"" + std::string(digits.substr(0, 20)) + "\"");
  }
  return gid;
}

[[noreturn]] void throwWrongCellCount(const std::string& found, size_t expected) {
  throw TmxError("layer data holds " + found + " cells, expected " + std::to_string(expected));
}

// Catches lists that end early; longer ones have already failed in requireRoomForCell.
void requireCellCount(size_t found, size_t expected) {
  if (found != expected) throwWrongCellCount(std::to_string(found), expected);
}

// Called before storing each cell, so a huge list never grows without bound.
void requireRoomForCell(size_t stored, size_t expected) {
  if (stored == expected) throwWrongCellCount("more than " + std::to_string(expected), expected);
}

std::vector<uint32_t> decodeXmlTiles(const pugi::xml_node& data, size_t cellCount) {
  std::vector<uint32_t> gids;
  for (pugi::xml_node tile : data.children("tile")) {
    requireRoomForCell(gids.size(), cellCount);
    pugi::xml_attribute gid = tile.attribute("gid");
    // A tile without a gid attribute is an empty cell, but a gid that is present and blank throws.
    gids.push_back(gid ? parseGid(gid.value()) : 0);
  }
  requireCellCount(gids.size(), cellCount);
  return gids;
}

std::vector<uint32_t> decodeCsv(std::string_view text, size_t cellCount) {
  std::vector<uint32_t> gids;
  text = trimmed(text);
  while (!text.empty()) {
    requireRoomForCell(gids.size(), cellCount);
    size_t comma = text.find(',');
    // With no comma left, substr takes the whole rest, so the last gid needs no special case. An
    // empty item, as in "1,,2", fails in parseGid.
    gids.push_back(parseGid(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  requireCellCount(gids.size(), cellCount);
  return gids;
}

bool isBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '+' || c == '/';
}

// The shared decoder skips stray characters; a map's data must not have any,
// so they are refused here before decoding.
std::vector<uint8_t> decodeStrictBase64(std::string_view text) {
  size_t letters = 0;
  size_t padding = 0;
  for (char c : text) {
    if (isSpace(c)) continue;
    // Once a pad sign has been counted, a further letter is refused, so padding can stand only at
    // the end.
    if (c == '=') {
      ++padding;
    } else if (isBase64Letter(c) && padding == 0) {
      ++letters;
    } else {
      throw TmxError("bad base64 in layer data");
    }
  }
  // Four characters carry three bytes, so the count without white space must divide by four: 400
  // bytes are 534 letters and two pad signs.
  if (padding > 2 || (letters + padding) % 4 != 0) throw TmxError("bad base64 in layer data");
  return base64Decode(text);
}

// Both inflaters stop after `limit` bytes, so damaged or hostile data cannot
// make them allocate more than the layer needs (plus one byte that shows the
// data is too long).
std::vector<uint8_t> inflateZlibOrGzip(const std::vector<uint8_t>& packed, size_t limit) {
  z_stream stream{};
  // 15 + 32: largest window, and detect the zlib or gzip header by itself.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) throw TmxError("cannot start zlib");
  std::vector<uint8_t> out(limit);
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int status = inflate(&stream, Z_FINISH);
  out.resize(out.size() - stream.avail_out);
  bool outputFull = stream.avail_out == 0;
  // Released before the status check, because z_stream has no destructor to do it when the throw
  // leaves the function.
  inflateEnd(&stream);
  // A full buffer passes even if the stream has not ended: it is then one byte too long, and
  // decodeBase64 rejects it by size.
  if (status != Z_STREAM_END && !outputFull) throw TmxError("damaged zlib/gzip layer data");
  return out;
}

std::vector<uint8_t> inflateZstd(const std::vector<uint8_t>& packed, size_t limit) {
  std::unique_ptr<ZSTD_DStream, size_t (*)(ZSTD_DStream*)> stream(ZSTD_createDStream(),
                                                                  ZSTD_freeDStream);
  if (!stream || ZSTD_isError(ZSTD_initDStream(stream.get()))) {
    throw TmxError("cannot start zstd");
  }
  std::vector<uint8_t> out(limit);
  ZSTD_inBuffer input{packed.data(), packed.size(), 0};
  ZSTD_outBuffer output{out.data(), out.size(), 0};
  // Starts nonzero so that empty input still makes one call and ends as damaged, not as an empty
  // result.
  size_t pending = 1;
  while (output.pos < output.size && (input.pos < input.size || pending != 0)) {
    size_t before = input.pos + output.pos;
    pending = ZSTD_decompressStream(stream.get(), &output, &input);
    if (ZSTD_isError(pending)) throw TmxError("damaged zstd layer data");
    if (input.pos + output.pos == before) break;  // input ran out mid-frame
  }
  // zstd returns zero once a frame is fully decoded and flushed, so a nonzero value with room left
  // in the buffer means the data was cut short.
  if (pending != 0 && output.pos < output.size) throw TmxError("damaged zstd layer data");
  out.resize(output.pos);
  return out;
}

std::vector<uint8_t> uncompress(const std::vector<uint8_t>& packed, const std::string& compression,
                                size_t limit) {
  // The limit does not apply to plain data; decodeBase64 checks its length afterwards.
  if (compression.empty()) return packed;
  if (compression == "zlib" || compression == "gzip") return inflateZlibOrGzip(packed, limit);
  if (compression == "zstd") return inflateZstd(packed, limit);
  throw TmxError("unknown layer data compression \"" + compression + "\"");
}

std::vector<uint32_t> decodeBase64(std::string_view text, const std::string& compression,
                                   size_t cellCount) {
  std::vector<uint8_t> bytes =
      uncompress(decodeStrictBase64(text), compression, cellCount * 4 + 1);
  if (bytes.size() != cellCount * 4) {
    throw TmxError("layer data is " + std::to_string(bytes.size()) + " bytes, expected " +
                   std::to_string(cellCount * 4));
  }
  std::vector<uint32_t> gids(cellCount);
  for (size_t i = 0; i < cellCount; ++i) {
    const uint8_t* b = &bytes[i * 4];
    // Gids are stored lowest byte first, and shifting gives the same result on any processor: 05
    // 00 00 80 becomes 0x80000005.
    gids[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  return gids;
}

}  // namespace

std::vector<uint32_t> decodeLayerData(const pugi::xml_node& data, size_t cellCount) {
  if (data.child("chunk")) throw TmxError("chunked layer data (infinite maps) is not supported");
  std::string encoding = data.attribute("encoding").value();
  // pugixml returns an empty string for a missing attribute, so data without an encoding is read
  // as tile elements.
  if (encoding.empty()) return decodeXmlTiles(data, cellCount);
  if (encoding == "csv") return decodeCsv(data.child_value(), cellCount);
  if (encoding == "base64") {
    return decodeBase64(data.child_value(), data.attribute("compression").value(), cellCount);
  }
  throw TmxError("unknown layer data encoding \"" + encoding + "\"");
}

}  // namespace engine::tmx_detail
