// Sprite sheets: any text as a property list, parsed as the sprite frame
// cache parses a sheet.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/plist.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::parseSpriteSheet(text, "fuzz.plist");
  return 0;
}
