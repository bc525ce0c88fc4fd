#pragma once
// Reading the snapshots of headless runs: nodes of the scene tree, a tap at
// a node's box, and the summaries of open panels.

#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "support/host_process.h"

namespace panel_run {

using Node = rapidjson::Value;

inline const Node* findNode(const Node& node, const std::function<bool(const Node&)>& match) {
  if (match(node)) return &node;
  for (const Node& child : node["children"].GetArray()) {
    if (const Node* found = findNode(child, match)) return found;
  }
  return nullptr;
}

inline const Node* findType(const Node& root, const std::string& type) {
  return findNode(root, [&](const Node& n) { return type == n["type"].GetString(); });
}

inline const Node* withTag(const Node& root, const std::string& type, int tag) {
  return findNode(root, [&](const Node& n) { return n["tag"].GetInt() == tag && type == n["type"].GetString(); });
}

// A script line tapping the centre of the node's box.
inline std::string tapAt(const Node* node) {
  if (!node) return "# nothing to tap\n";
  const auto& box = (*node)["box"];
  float x = box[0].GetFloat() + box[2].GetFloat() / 2, y = box[1].GetFloat() + box[3].GetFloat() / 2;
  return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The summary of the open panel of `kind` in a snapshot's state, or null.
inline const Node* panelState(const rapidjson::Document& dump, const char* kind) {
  const Node& state = dump["state"];
  if (!state.HasMember("panels")) return nullptr;
  for (const Node& panel : state["panels"].GetArray()) {
    if (std::string(kind) == panel["panel"].GetString()) return &panel;
  }
  return nullptr;
}

// A snapshot the run wrote.
inline rapidjson::Document readDump(const std::string& path) {
  rapidjson::Document doc;
  doc.Parse(testing_support::readText(path).c_str());
  return doc;
}

}  // namespace panel_run
