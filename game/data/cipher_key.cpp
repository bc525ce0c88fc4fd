/*
 * Keeps the key in one function-local string, filled on first access and handed out by reference,
 * so a later replacement is also seen through references taken earlier.
 */
#include "game/data/cipher_key.h"

#include <cstdlib>

#include "engine/platform/log.h"

namespace {

const char* const kDefaultCipherKey = "qvarnelbiktoswup";
const char* const kCipherKeyVariable = "TIDEWATCH_CIPHER_KEY";

std::string initialKey() {
  const char* fromEnvironment = std::getenv(kCipherKeyVariable);
  // A variable that is set but empty counts as unset, so the key never starts out empty.
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return kDefaultCipherKey;
}

std::string& currentKey() {
  static std::string key = initialKey();
  return key;
}

}  // namespace

const std::string& cipherKey() { return currentKey(); }

void setCipherKey(std::string key) {
  if (key.empty()) {
    engine::logLine("cipher key: an empty key is refused; keeping the current one");
    return;
  }
  currentKey() = std::move(key);
}
