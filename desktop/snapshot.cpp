#include "desktop/snapshot.h"

#include <fstream>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/state_reporter.h"

namespace desktop {

namespace {

using engine::JsonWriter;

void writeNumbers(JsonWriter& out, std::initializer_list<float> values) {
  out.StartArray();
  for (float v : values) out.Double(v);
  out.EndArray();
}

void writeNode(JsonWriter& out, engine::Node& node) {
  out.StartObject();
  out.Key("type");
  out.String(node.typeName().c_str());
  out.Key("tag");
  out.Int(node.tag());
  out.Key("name");
  out.String(node.name().c_str());
  out.Key("visible");
  out.Bool(node.isVisible());
  out.Key("position");
  writeNumbers(out, {node.position().x, node.position().y});
  engine::Rect box = node.worldBoundingBox();
  out.Key("box");
  writeNumbers(out, {box.origin.x, box.origin.y, box.size.width, box.size.height});
  out.Key("children");
  out.StartArray();
  for (engine::Node* child : node.children()) writeNode(out, *child);
  out.EndArray();
  out.EndObject();
}

// Each screen is a scene holding one layer; that layer reports the state.
engine::Node* runningScreen(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (engine::Node* child : scene->children()) {
    if (dynamic_cast<const engine::StateReporter*>(child)) return child;
  }
  return nullptr;
}

// A reporter's summary as a JSON object; "{}" when it has nothing to say.
std::string stateOf(const engine::StateReporter& reporter) {
  rapidjson::StringBuffer buffer;
  JsonWriter out(buffer);
  out.StartObject();
  reporter.writeState(out);
  out.EndObject();
  return buffer.GetString();
}

// Panels open over the screen report too: every reporter below it in the
// tree that has something to say, in drawing order of the tree. A panel
// may also sit on the scene beside the screen (one opened over another
// panel); the screen itself is not a panel.
void collectPanelStates(engine::Node& node, const engine::Node* screen, std::vector<std::string>& states) {
  for (engine::Node* child : node.children()) {
    auto* reporter = dynamic_cast<const engine::StateReporter*>(child);
    if (reporter && child != screen) {
      std::string state = stateOf(*reporter);
      if (state != "{}") states.push_back(std::move(state));
    }
    collectPanelStates(*child, screen, states);
  }
}

void writeState(JsonWriter& out, engine::Scene* scene) {
  out.StartObject();
  engine::Node* screen = runningScreen(scene);
  if (!screen) {
    out.EndObject();
    return;
  }
  dynamic_cast<const engine::StateReporter*>(screen)->writeState(out);
  std::vector<std::string> panels;
  collectPanelStates(*scene, screen, panels);
  if (!panels.empty()) {
    out.Key("panels");
    out.StartArray();
    for (const std::string& panel : panels) out.RawValue(panel.c_str(), panel.size(), rapidjson::kObjectType);
    out.EndArray();
  }
  out.EndObject();
}

}  // namespace

std::string snapshotJson() {
  auto& director = engine::Director::instance();
  rapidjson::StringBuffer buffer;
  JsonWriter out(buffer);
  out.StartObject();
  out.Key("frame");
  out.Uint64(director.frameCount());
  out.Key("time");
  out.Double(director.totalTime());
  out.Key("scene");
  if (engine::Scene* scene = director.runningScene()) {
    writeNode(out, *scene);
  } else {
    out.Null();
  }
  out.Key("state");
  writeState(out, director.runningScene());
  out.EndObject();
  return buffer.GetString();
}

bool writeSnapshot(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << snapshotJson() << '\n';
  return static_cast<bool>(file);
}

}  // namespace desktop
