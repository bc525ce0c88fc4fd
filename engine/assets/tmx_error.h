#pragma once
// What the TMX reader throws inside itself; parseTmx turns it into one log
// line, so no caller ever sees it.

#include <stdexcept>
#include <string>

namespace engine::tmx_detail {

struct TmxError : std::runtime_error {
  explicit TmxError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine::tmx_detail
