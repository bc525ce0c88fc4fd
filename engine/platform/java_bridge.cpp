/*
 * Routes static Java-style calls to registered C++ handlers and turns argument lists into JSON
 * arrays. Handlers are looked up by class, method and signature together.
 */
#include "engine/platform/java_bridge.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>

namespace engine {

JavaBridge& JavaBridge::instance() {
  static JavaBridge bridge;
  return bridge;
}

void JavaBridge::registerMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature, JavaHandler handler) {
  // Registering the same three strings again replaces the earlier handler; a different signature
  // gets an entry of its own.
  methods_[MethodKey(className, methodName, signature)] = std::move(handler);
}

bool JavaBridge::callStatic(const std::string& className, const std::string& methodName,
                            const std::string& signature, const std::vector<JavaValue>& args) {
  auto found = methods_.find(MethodKey(className, methodName, signature));
  // An empty handler counts as not registered, so the caller gets false instead of an exception.
  if (found == methods_.end() || !found->second) return false;
  // A copy, so a handler may register or unregister methods while it runs.
  JavaHandler handler = found->second;
  handler(args);
  return true;
}

void JavaBridge::unregisterAll() { methods_.clear(); }

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// JSON has no infinities or NaN; those become null.
void writeNumber(JsonWriter& writer, double value) {
  // By default the RapidJSON writer refuses non-finite numbers and writes nothing, which would
  // lose an array element.
  if (std::isfinite(value))
    writer.Double(value);
  else
    writer.Null();
}

// Floats in their own shortest form, so 0.1f reads "0.1" and not the
// digits of its widened double.
void writeNumber(JsonWriter& writer, float value) {
  if (!std::isfinite(value)) {
    writer.Null();
    return;
  }
  char text[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float, and
  // 32 characters are ample for it. No terminator is written, so the length comes from end.
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  writer.RawValue(text, static_cast<size_t>(end - text), rapidjson::kNumberType);
}

// Picks the writer call by the exact type held, so a bool is written as true or false and not as a
// number. Float and double fall through to the last branch, where overloading chooses the right
// writeNumber.
void writeValue(JsonWriter& writer, const JavaValue& value) {
  std::visit(
      [&writer](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>)
          writer.Bool(v);
        else if constexpr (std::is_same_v<T, int>)
          writer.Int(v);
        else if constexpr (std::is_same_v<T, int64_t>)
          writer.Int64(v);
        else if constexpr (std::is_same_v<T, std::string>)
          writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
        else
          writeNumber(writer, v);
      },
      value);
}

}  // namespace

std::string javaArgsToJson(const std::vector<JavaValue>& args) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartArray();
  for (const JavaValue& value : args) writeValue(writer, value);
  writer.EndArray();
  // Passing the size avoids a second scan for the terminator. An empty argument list gives "[]".
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
