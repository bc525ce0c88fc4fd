// Configuration tables as written: any text as a table's deciphered JSON,
// parsed and read as the game reads a shipped file. The file and cipher
// around it are fuzz_config_container's; leaving them out here spends every
// run on the JSON parser and the table readers, which mutating the JSON
// itself reaches far better than mutating its cipher text.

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
  config_fuzz::parseAndReadTable(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
