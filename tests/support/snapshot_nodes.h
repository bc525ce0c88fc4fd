#pragma once
// Finding nodes in a `dump` snapshot's scene tree, so a run test can tap what
// the game drew instead of hard-coding its coordinates.

#include <rapidjson/document.h>

#include <functional>
#include <string>

namespace test_support {

// The centre of the first node that `matches`, depth first.
inline bool centreOfMatch(const rapidjson::Value& node, const std::function<bool(const rapidjson::Value&)>& matches,
                          float& x, float& y) {
  if (matches(node)) {
    const auto& box = node["box"];
    x = box[0].GetFloat() + box[2].GetFloat() / 2;
    y = box[1].GetFloat() + box[3].GetFloat() / 2;
    return true;
  }
  for (const auto& child : node["children"].GetArray()) {
    if (centreOfMatch(child, matches, x, y)) return true;
  }
  return false;
}

// The centre of the first node of that type and tag.
inline bool centreOfNode(const rapidjson::Value& node, const std::string& type, int tag, float& x, float& y) {
  return centreOfMatch(
      node, [&](const rapidjson::Value& n) { return n["type"].GetString() == type && n["tag"].GetInt() == tag; }, x, y);
}

// The same for the first node of that type and name (the name a node was given in code).
inline bool centreOfNamedNode(const rapidjson::Value& node, const std::string& type, const std::string& name, float& x,
                              float& y) {
  return centreOfMatch(
      node, [&](const rapidjson::Value& n) { return n["type"].GetString() == type && n["name"].GetString() == name; },
      x, y);
}

}  // namespace test_support
