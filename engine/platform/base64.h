#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Encodes without line breaks.
std::string base64Encode(const uint8_t* data, size_t size);
inline std::string base64Encode(std::string_view bytes) {
  return base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
// Decodes; characters outside the alphabet (line breaks, spaces) are
// skipped and decoding stops at the first "=".
std::vector<uint8_t> base64Decode(std::string_view text);

}  // namespace engine
