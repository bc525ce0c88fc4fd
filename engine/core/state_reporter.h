#pragma once
// A screen that can summarise its own state for snapshots (the host's
// `dump` command). The writer is inside an open JSON object: write keys and
// values only.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/geometry.h"

namespace engine {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// A point as the two-element array [x, y].
inline void writePoint(JsonWriter& out, Vec2 p) {
  out.StartArray();
  out.Double(p.x);
  out.Double(p.y);
  out.EndArray();
}

class StateReporter {
 public:
  virtual ~StateReporter() = default;
  virtual void writeState(JsonWriter& out) const = 0;
};

}  // namespace engine
