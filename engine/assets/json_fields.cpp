/*
 * Checks one JSON value at a time and either returns it as a C++ value or throws through fail, so
 * a caller never receives a half-converted result. A JSON value does not know where it sits in its
 * document, so callers build its path with memberPath and indexPath on the way down and pass it
 * along.
 */
#include "engine/assets/json_fields.h"

#include <cmath>

namespace engine::json_fields {

void fail(const std::string& where, const std::string& what) { throw FormatError{where, what}; }

std::string memberPath(const std::string& where, const char* key) {
  return where.empty() ? key : where + "." + key;
}

std::string indexPath(const std::string& where, size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

float asNumber(const Json& v, const std::string& where) {
  if (!v.IsNumber()) fail(where, "expected a number");
  // The finite test follows the cast so that it also catches a double beyond float's range, such
  // as 1e39.
  float f = static_cast<float>(v.GetDouble());
  if (!std::isfinite(f)) fail(where, "number out of range");
  return f;
}

int asInt(const Json& v, const std::string& where) {
  if (!v.IsInt()) fail(where, "expected an integer");
  return v.GetInt();
}

bool asBool(const Json& v, const std::string& where) {
  if (!v.IsBool()) fail(where, "expected true or false");
  return v.GetBool();
}

std::string asString(const Json& v, const std::string& where) {
  if (!v.IsString()) fail(where, "expected a string");
  return {v.GetString(), v.GetStringLength()};
}

const Json& asArray(const Json& v, const std::string& where) {
  if (!v.IsArray()) fail(where, "expected an array");
  return v;
}

const Json& asObject(const Json& v, const std::string& where) {
  if (!v.IsObject()) fail(where, "expected an object");
  return v;
}

Vec2 asPair(const Json& v, const std::string& where) {
  if (!v.IsArray() || v.Size() != 2) fail(where, "expected an array of two numbers");
  return {asNumber(v[0], indexPath(where, 0)), asNumber(v[1], indexPath(where, 1))};
}

}  // namespace engine::json_fields
