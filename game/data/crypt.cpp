#include "game/data/crypt.h"

#include <string_view>
#include <vector>

#include "engine/platform/base64.h"
#include "game/data/rc4.h"

namespace {

const unsigned char* keyBytes(const char* key) {
  return reinterpret_cast<const unsigned char*>(key);
}

}  // namespace

std::string Crypt::rc4AndBase64Encrpt(const char* data, int length, const char* key,
                                      int keyLength) {
  if (length <= 0) return {};
  std::vector<unsigned char> bytes(data, data + length);
  rc4_encrypt(keyBytes(key), bytes.data(), keyLength, length);
  return engine::base64Encode(bytes.data(), bytes.size());
}

std::string Crypt::rc4AndBase64Decrpt(const char* text, int& length, const char* key,
                                      int keyLength) {
  std::vector<uint8_t> bytes;
  if (length > 0) bytes = engine::base64Decode(std::string_view(text, length));
  length = static_cast<int>(bytes.size());
  if (bytes.empty()) return {};
  rc4_decrypt(keyBytes(key), bytes.data(), keyLength, length);
  return std::string(bytes.begin(), bytes.end());
}
