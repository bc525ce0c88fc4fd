// `inspect` for skeletal animations: the sheets a file loads, and each
// armature's bones and movements as the engine's parser reads them.

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/assets/armature_data.h"
#include "tools/file_report.h"
#include "tools/report_json.h"

namespace {

using namespace report;


// Each entry of "displays" is an object with a single member whose key carries the kind. The
// parent is printed as the name stored in the bone, without looking it up among the armature's
// bones.
void writeBone(Writer& json, const engine::BoneData& bone) {
  json.StartObject();
  json.Key("name");
  writeString(json, bone.name);
  json.Key("parent");
  writeString(json, bone.parent);
  json.Key("display");
  json.Int(bone.display);
  json.Key("displays");
  json.StartArray();
  for (const auto& display : bone.displays) {
    json.StartObject();
    // A display of kind Frame named "arm" prints as {"frame": "arm"}; any other kind uses the key
    // "image".
    json.Key(display.kind == engine::DisplayData::Kind::Frame ? "frame" : "image");
    writeString(json, display.name);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// Keyframes are left out: "bones" lists just the names of the bones that have an entry in
// boneKeyframes, in that container's order.
void writeMovement(Writer& json, const engine::MovementData& movement) {
  json.StartObject();
  json.Key("name");
  writeString(json, movement.name);
  json.Key("frames");
  json.Int(movement.frames);
  json.Key("frameRate");
  // Double keeps a fraction on whole rates, so 24 prints as 24.0, where writeNumber would print
  // 24.
  json.Double(movement.frameRate);
  json.Key("loop");
  json.Bool(movement.loop);
  json.Key("bones");
  json.StartArray();
  for (const auto& [bone, keyframes] : movement.boneKeyframes) writeString(json, bone);
  json.EndArray();
  json.EndObject();
}

void writeArmature(Writer& json, const engine::ArmatureData& armature) {
  json.StartObject();
  json.Key("name");
  writeString(json, armature.name);
  json.Key("size");
  // The key is already written, so both branches must produce one value: [width, height], or null
  // when the armature has no size.
  if (armature.size) {
    json.StartArray();
    json.Double(armature.size->width);
    json.Double(armature.size->height);
    json.EndArray();
  } else {
    json.Null();
  }
  json.Key("bones");
  json.StartArray();
  for (const auto& bone : armature.bones) writeBone(json, bone);
  json.EndArray();
  json.Key("movements");
  json.StartArray();
  for (const auto& movement : armature.movements) writeMovement(json, movement);
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::optional<std::string> inspectArmature(const std::string& path, const std::string& text) {
  auto file = engine::parseArmatureFile(text, path);
  if (!file) return std::nullopt;
  rapidjson::StringBuffer buffer;
  Writer json(buffer);
  // This must be set before the first array is opened. Array items then follow each other on one
  // line, while the members of objects inside them still get lines of their own.
  json.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  json.StartObject();
  json.Key("frameRate");
  json.Double(file->frameRate);
  json.Key("textures");
  json.StartArray();
  for (const auto& sheet : file->sheets) {
    json.StartObject();
    json.Key("plist");
    writeString(json, sheet.plist);
    json.Key("png");
    writeString(json, sheet.png);
    json.EndObject();
  }
  json.EndArray();
  json.Key("armatures");
  json.StartArray();
  for (const auto& armature : file->armatures) writeArmature(json, armature);
  json.EndArray();
  json.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}
