/*
 * Converts between bytes and Base64 text. Encoding packs up to three bytes into a 24-bit group and
 * cuts it into four 6-bit indexes; decoding shifts 6-bit values into an accumulator and takes a
 * byte out whenever eight bits are ready.
 */
#include "engine/platform/base64.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

// Maps every byte to its 6-bit value, or kNotInAlphabet.
constexpr std::array<int8_t, 256> makeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecodeTable = makeDecodeTable();

}  // namespace

std::string base64Encode(const uint8_t* data, size_t size) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    size_t count = std::min<size_t>(3, size - i);
    uint32_t group = static_cast<uint32_t>(data[i]) << 16;
    if (count > 1) group |= static_cast<uint32_t>(data[i + 1]) << 8;
    if (count > 2) group |= data[i + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += count > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += count > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::vector<uint8_t> base64Decode(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int bitCount = 0;
  for (char c : text) {
    if (c == '=') break;
    int8_t value = kDecodeTable[static_cast<uint8_t>(c)];
    if (value == kNotInAlphabet) continue;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      // For "TWE=", T (19) and W (22) make 1238 in 12 bits; shifted right by 4 that is 77, "M".
      // The low 4 bits, 6, stay and join E (4) to make 388, which shifted by 2 gives 97, "a".
      bytes.push_back(static_cast<uint8_t>(bits >> bitCount));
      bits &= (1u << bitCount) - 1;
    }
  }
  // Leftover bits (fewer than 8) are the zero fill of the last group.
  return bytes;
}

}  // namespace engine
