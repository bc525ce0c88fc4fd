#pragma once
// Finding nodes in a `dump` snapshot's scene tree, so a run test can tap what
// the game drew instead of hard-coding its coordinates.

#include <rapidjson/document.h>

#include <string>

namespace test_support {

// The centre of the first node of that type and tag, depth first.
inline bool centreOfNode(const rapidjson::Value& node, const std::string& type, int tag, float& x, float& y) {
  if (node["type"].GetString() == type && node["tag"].GetInt() == tag) {
    const auto& box = node["box"];
    x = box[0].GetFloat() + box[2].GetFloat() / 2;
    y = box[1].GetFloat() + box[3].GetFloat() / 2;
    return true;
  }
  for (const auto& child : node["children"].GetArray()) {
    if (centreOfNode(child, type, tag, x, y)) return true;
  }
  return false;
}

}  // namespace test_support
