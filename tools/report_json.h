#pragma once
// The JSON writer the file reports share, with the two value forms they all
// print: strings of any bytes, and numbers that print whole when they are.

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace report {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

inline void writeString(Writer& json, const std::string& text) {
  json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Whole numbers print without a fraction, as the files write them. JSON has
// no form for NaN or infinity (the writer would leave a hole in the output),
// so a file that yields one reports null there.
inline void writeNumber(Writer& json, double value) {
  if (!std::isfinite(value)) {
    json.Null();
  } else if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    json.Int64(static_cast<int64_t>(value));
  } else {
    json.Double(value);
  }
}

inline void writeNumbers(Writer& json, std::initializer_list<double> values) {
  json.StartArray();
  for (double value : values) writeNumber(json, value);
  json.EndArray();
}

}  // namespace report
