/*
 * Both directions run the same in-place RC4 pass, before the Base64 encoding or after the
 * decoding. Each pass works on its own copy of the starting state, so every text begins at the
 * start of the keystream and can be read independently of the others.
 */
#include "game/data/crypt.h"

#include <string_view>
#include <vector>

#include "engine/platform/base64.h"
#include "game/data/rc4.h"

namespace {

// Every table and every profile key and value is enciphered with the same
// key, so its schedule is worked out once and each pass starts from a copy.
rc4_state freshState(const char* key, int keyLength) {
  thread_local std::string scheduledKey;
  thread_local rc4_state schedule;
  thread_local bool scheduled = false;
  std::string_view wanted(key, keyLength > 0 ? keyLength : 0);
  // The flag is needed for an empty key: it would equal the still empty scheduledKey, and the
  // schedule would be used before rc4_setup had filled it.
  if (!scheduled || wanted != scheduledKey) {
    rc4_setup(&schedule, reinterpret_cast<const unsigned char*>(key), keyLength);
    scheduledKey.assign(wanted);
    scheduled = true;
  }
  return schedule;
}

void crypt(unsigned char* data, int length, const char* key, int keyLength) {
  rc4_state state = freshState(key, keyLength);
  rc4_crypt(&state, data, length);
}

}  // namespace

std::string Crypt::rc4AndBase64Encrpt(const char* data, int length, const char* key,
                                      int keyLength) {
  if (length <= 0) return {};
  std::vector<unsigned char> bytes(data, data + length);
  crypt(bytes.data(), length, key, keyLength);
  return engine::base64Encode(bytes.data(), bytes.size());
}

std::string Crypt::rc4AndBase64Decrpt(const char* text, int& length, const char* key,
                                      int keyLength) {
  std::vector<uint8_t> bytes;
  if (length > 0) bytes = engine::base64Decode(std::string_view(text, length));
  // Set before the early return, so the caller also gets 0 for empty input.
  length = static_cast<int>(bytes.size());
  if (bytes.empty()) return {};
  crypt(bytes.data(), length, key, keyLength);
  return std::string(bytes.begin(), bytes.end());
}
