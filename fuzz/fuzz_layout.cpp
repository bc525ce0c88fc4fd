// UI layouts: any text as a layout file, parsed as the layout loader does,
// then the named actions measured as the UI action player measures them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/layout_data.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietLoaderLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto layout = engine::parseLayout(text, "UI/fuzz.json");
  if (!layout) return 0;
  for (const engine::LayoutActionData& action : layout->actions) action.duration();
  return 0;
}
