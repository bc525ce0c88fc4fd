// Configuration tables as written: any text as a table's JSON, enciphered
// the way the asset builder enciphers it, then loaded and read as the game
// loads and reads a shipped file. Mutating the JSON itself reaches the
// table readers far better than mutating its cipher text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/config_table_walk.h"
#include "fuzz/fuzz_common.h"
#include "game/data/cipher_key.h"
#include "game/data/crypt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  config_fuzz::makeAssetRoot();
  std::atexit(config_fuzz::removeAssetRoot);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& key = cipherKey();
  std::string container = Crypt::rc4AndBase64Encrpt(reinterpret_cast<const char*>(data),
                                                    static_cast<int>(size), key.data(),
                                                    static_cast<int>(key.size()));
  config_fuzz::loadAndReadTable(container);
  return 0;
}
