#pragma once
// Reading our own JSON file formats (layouts, skeletal animations) strictly:
// each conversion names the value it expected, and the first problem stops
// the read with a FormatError whose `where` is the path of the offending
// value inside the document, e.g. "root.children[2].tag". Loaders catch it
// and turn it into their one log line.

#include <rapidjson/document.h>

#include <string>

#include "engine/core/geometry.h"

namespace engine::json_fields {

using Json = rapidjson::Value;

struct FormatError {
  std::string where;
  std::string what;
};

[[noreturn]] void fail(const std::string& where, const std::string& what);

std::string memberPath(const std::string& where, const char* key);
std::string indexPath(const std::string& where, size_t index);

float asNumber(const Json& v, const std::string& where);
int asInt(const Json& v, const std::string& where);
bool asBool(const Json& v, const std::string& where);
std::string asString(const Json& v, const std::string& where);
const Json& asArray(const Json& v, const std::string& where);
const Json& asObject(const Json& v, const std::string& where);
// [x, y]
Vec2 asPair(const Json& v, const std::string& where);

}  // namespace engine::json_fields
