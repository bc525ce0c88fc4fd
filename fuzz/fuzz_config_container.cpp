// Configuration files as shipped: any text as the enciphered container
// (Base64 of RC4), deciphered and parsed as a table, then read row by row.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/config_table_walk.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  config_fuzz::makeAssetRoot();
  std::atexit(config_fuzz::removeAssetRoot);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  config_fuzz::loadAndReadTable(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
