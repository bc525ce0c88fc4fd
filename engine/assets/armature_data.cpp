/*
 * Reads skeletal animation files from JSON into plain data, checks them on the way and keeps the
 * loaded ones for lookup by armature name. The read functions follow the nesting of the file, from
 * the top level through armatures to bones, movements and keyframes, passing along the path of the
 * current value for error messages. The first bad value ends the parse, which logs one line and
 * gives null, so no half-read file is ever kept. ArmatureDataManager loads a file's sprite sheets
 * before adding it to files_, the list that its lookups search.
 */
#include "engine/assets/armature_data.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/json_fields.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"

namespace engine {

// The pointer refers into the movements vector, so it is good only while this data lives and the
// vector is not changed.
const MovementData* ArmatureData::movement(const std::string& movementName) const {
  for (const MovementData& m : movements) {
    if (m.name == movementName) return &m;
  }
  return nullptr;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) return static_cast<int>(i);
  }
  return -1;
}

namespace {

using namespace json_fields;

// A member of an object: a required one fails when it is absent, an
// optional one gives the fallback.
template <typename Convert>
decltype(auto) requiredMember(const Json& object, const char* key, const std::string& where, Convert convert) {
  // fail must not return, as the next step reads through found. The return type passes on just
  // what the converter gives, reference or value, so a large array need not be copied.
  auto found = object.FindMember(key);
  if (found == object.MemberEnd()) fail(where, std::string("missing '") + key + "'");
  return convert(found->value, memberPath(where, key));
}

template <typename T, typename Convert>
T optionalMember(const Json& object, const char* key, const std::string& where, T fallback,
           Convert convert) {
  // Only an absent member gives the fallback; one that is present with a bad value still goes
  // through the converter and its checks.
  auto found = object.FindMember(key);
  if (found == object.MemberEnd()) return fallback;
  return convert(found->value, memberPath(where, key));
}

std::string requiredName(const Json& object, const std::string& where) {
  std::string name = requiredMember(object, "name", where, asString);
  // An empty parent means that a bone has none, so a bone with an empty name could never be
  // referred to.
  if (name.empty()) fail(memberPath(where, "name"), "must not be empty");
  return name;
}

// Bounded so that one frame of the game never spans more than a few
// hundred rounds of a looping movement.
constexpr float kMaxFrameRate = 1000;

float frameRateValue(const Json& v, const std::string& where) {
  float rate = asNumber(v, where);
  // Zero is refused along with negative rates, while 1000 itself is accepted.
  if (rate <= 0 || rate > kMaxFrameRate) fail(where, "must be above 0 and at most 1000");
  return rate;
}

float opacityValue(const Json& v, const std::string& where) {
  float opacity = asNumber(v, where);
  if (opacity < 0 || opacity > 255) fail(where, "must be between 0 and 255");
  return opacity;
}

// The transform members shared by bones and keyframes; absent ones keep
// the values of `base`.
BonePose readPose(const Json& object, const std::string& where, const BonePose& base) {
  BonePose pose;
  // For a keyframe the base is the bone's rest pose: with a rest x of 10, a keyframe that gives
  // only y = 5 ends up at (10, 5).
  pose.x = optionalMember(object, "x", where, base.x, asNumber);
  pose.y = optionalMember(object, "y", where, base.y, asNumber);
  pose.scaleX = optionalMember(object, "scaleX", where, base.scaleX, asNumber);
  pose.scaleY = optionalMember(object, "scaleY", where, base.scaleY, asNumber);
  pose.rotation = optionalMember(object, "rotation", where, base.rotation, asNumber);
  pose.opacity = optionalMember(object, "opacity", where, base.opacity, opacityValue);
  return pose;
}

void checkDisplayIndex(int index, size_t displayCount, const std::string& where) {
  // With 3 displays, -1 to 2 are accepted; with none, only -1. The count is cast to int because an
  // unsigned comparison would turn -1 into a huge number.
  if (index < -1 || index >= static_cast<int>(displayCount)) {
    fail(where, "display " + std::to_string(index) + " is not -1 or one of the bone's " +
                    std::to_string(displayCount) + " displays");
  }
}

DisplayData readDisplay(const Json& v, const std::string& where) {
  asObject(v, where);
  bool hasFrame = v.HasMember("frame"), hasImage = v.HasMember("image");
  // The two flags are equal when both members are there and when neither is, so one test catches
  // both mistakes.
  if (hasFrame == hasImage) fail(where, "a display needs exactly one of 'frame' or 'image'");
  DisplayData display;
  display.kind = hasFrame ? DisplayData::Kind::Frame : DisplayData::Kind::Image;
  display.name = requiredMember(v, hasFrame ? "frame" : "image", where, asString);
  return display;
}

BoneData readBone(const Json& v, const std::string& where, const std::vector<BoneData>& earlier) {
  asObject(v, where);
  BoneData bone;
  bone.name = requiredName(v, where);
  // The list holds just the bones read so far, which is enough: of two equal names, the second one
  // finds the first.
  for (const BoneData& other : earlier) {
    if (other.name == bone.name) fail(memberPath(where, "name"), "duplicate bone '" + bone.name + "'");
  }
  bone.parent = optionalMember(v, "parent", where, std::string(), asString);
  // Parents come before their children, so poses can be worked out in one pass over the list. It
  // also rules out cycles, and a bone naming itself fails because it is not in the list yet.
  if (!bone.parent.empty() &&
      std::none_of(earlier.begin(), earlier.end(), [&](const BoneData& b) { return b.name == bone.parent; })) {
    fail(memberPath(where, "parent"), "'" + bone.parent + "' is not a bone listed before this one");
  }
  bone.rest = readPose(v, where, BonePose{});
  bone.z = optionalMember(v, "z", where, 0, asInt);
  if (auto displays = v.FindMember("displays"); displays != v.MemberEnd()) {
    std::string at = memberPath(where, "displays");
    for (const Json& d : asArray(displays->value, at).GetArray()) {
      bone.displays.push_back(readDisplay(d, indexPath(at, bone.displays.size())));
    }
  }
  // Must follow the reading of the displays, since both the default and the range check depend on
  // how many there are. The default is the first display, or -1 for a bone without any.
  bone.display = optionalMember(v, "display", where, bone.displays.empty() ? -1 : 0, asInt);
  checkDisplayIndex(bone.display, bone.displays.size(), memberPath(where, "display"));
  return bone;
}

BoneKeyframe readKeyframe(const Json& v, const std::string& where, const BoneData& bone,
                          int movementFrames) {
  asObject(v, where);
  BoneKeyframe key;
  key.frame = requiredMember(v, "frame", where, asInt);
  // The end is included: a movement of 20 frames takes keyframes from 0 to 20.
  if (key.frame < 0 || key.frame > movementFrames) {
    fail(memberPath(where, "frame"), "must be between 0 and the movement's " +
                                         std::to_string(movementFrames) + " frames");
  }
  key.pose = readPose(v, where, bone.rest);
  // Without this member display stays unset, which is different from an explicit -1.
  if (v.HasMember("display")) {
    key.display = requiredMember(v, "display", where, asInt);
    checkDisplayIndex(*key.display, bone.displays.size(), memberPath(where, "display"));
  }
  key.tween = optionalMember(v, "tween", where, true, asBool);
  return key;
}

std::vector<BoneKeyframe> readTrack(const Json& v, const std::string& where, const BoneData& bone,
                                    int movementFrames) {
  std::vector<BoneKeyframe> keys;
  for (const Json& k : asArray(v, where).GetArray()) {
    std::string at = indexPath(where, keys.size());
    keys.push_back(readKeyframe(k, at, bone, movementFrames));
    // Equal frames fail too: in 0, 5, 5 the third keyframe is reported. Code using the track can
    // count on each gap between neighbours being at least one frame.
    if (keys.size() > 1 && keys.back().frame <= keys[keys.size() - 2].frame) {
      fail(memberPath(at, "frame"), "keyframes must be in increasing frame order");
    }
  }
  return keys;
}

MovementData readMovement(const Json& v, const std::string& where, const ArmatureData& armature,
                          float fileFrameRate) {
  asObject(v, where);
  MovementData movement;
  movement.name = requiredName(v, where);
  // The armature is still being filled, so this sees the movements that come before this one in
  // the file.
  if (armature.movement(movement.name)) {
    fail(memberPath(where, "name"), "duplicate movement '" + movement.name + "'");
  }
  movement.frames = requiredMember(v, "frames", where, asInt);
  if (movement.frames < 1) fail(memberPath(where, "frames"), "must be at least 1");
  // A movement without its own rate takes that of the file, which has been through the same range
  // check.
  movement.frameRate = optionalMember(v, "frameRate", where, fileFrameRate, frameRateValue);
  movement.loop = optionalMember(v, "loop", where, false, asBool);
  movement.durationTo = optionalMember(v, "durationTo", where, 0, asInt);
  if (auto bones = v.FindMember("bones"); bones != v.MemberEnd()) {
    std::string at = memberPath(where, "bones");
    for (const auto& track : asObject(bones->value, at).GetObject()) {
      // Built with its length, so a name with a zero character inside is not cut short.
      std::string boneName(track.name.GetString(), track.name.GetStringLength());
      std::string trackAt = memberPath(at, boneName.c_str());
      int index = armature.boneIndex(boneName);
      if (index < 0) fail(trackAt, "no bone named '" + boneName + "'");
      // The bone supplies the rest pose and the display count for its keyframes. Bones that the
      // movement does not mention get no entry here, and a bone listed twice keeps its last track.
      movement.boneKeyframes[boneName] =
          readTrack(track.value, trackAt, armature.bones[index], movement.frames);
    }
  }
  return movement;
}

ArmatureData readArmature(const Json& v, const std::string& where, float fileFrameRate) {
  asObject(v, where);
  ArmatureData armature;
  armature.name = requiredName(v, where);
  if (v.HasMember("size")) {
    Vec2 size = requiredMember(v, "size", where, asPair);
    if (size.x < 0 || size.y < 0) fail(memberPath(where, "size"), "must not be negative");
    armature.size = Size(size.x, size.y);
  }
  armature.anchor = optionalMember(v, "anchor", where, armature.anchor, asPair);
  std::string bonesAt = memberPath(where, "bones");
  // Bones are read before movements, because tracks look up their bones by name.
  for (const Json& b : requiredMember(v, "bones", where, asArray).GetArray()) {
    // The new bone is complete before push_back may move the vector, so passing that same vector
    // as the earlier bones is fine.
    armature.bones.push_back(readBone(b, indexPath(bonesAt, armature.bones.size()), armature.bones));
  }
  if (auto movements = v.FindMember("movements"); movements != v.MemberEnd()) {
    std::string at = memberPath(where, "movements");
    for (const Json& m : asArray(movements->value, at).GetArray()) {
      armature.movements.push_back(
          readMovement(m, indexPath(at, armature.movements.size()), armature, fileFrameRate));
    }
  }
  return armature;
}

SheetReference readSheet(const Json& v, const std::string& where) {
  asObject(v, where);
  return {requiredMember(v, "plist", where, asString), optionalMember(v, "png", where, std::string(), asString)};
}

ArmatureFileData readFile(const Json& root, const std::string& path) {
  asObject(root, "the top level");
  ArmatureFileData file;
  file.path = path;
  // A file without a version counts as version 1.
  int version = optionalMember(root, "version", "", 1, asInt);
  if (version != 1) fail("version", "version " + std::to_string(version) + " is not supported");
  // Read before the armatures, whose movements fall back to it.
  file.frameRate = optionalMember(root, "frameRate", "", file.frameRate, frameRateValue);
  if (auto sheets = root.FindMember("textures"); sheets != root.MemberEnd()) {
    for (const Json& s : asArray(sheets->value, "textures").GetArray()) {
      file.sheets.push_back(readSheet(s, indexPath("textures", file.sheets.size())));
    }
  }
  for (const Json& a : requiredMember(root, "armatures", "", asArray).GetArray()) {
    std::string at = indexPath("armatures", file.armatures.size());
    file.armatures.push_back(readArmature(a, at, file.frameRate));
    // Compares the armature just added with those before it; a second one of the same name could
    // never be found, as the lookup stops at the first match within a file.
    for (size_t i = 0; i + 1 < file.armatures.size(); ++i) {
      if (file.armatures[i].name == file.armatures.back().name) {
        fail(memberPath(at, "name"), "duplicate armature '" + file.armatures[i].name + "'");
      }
    }
  }
  return file;
}

}  // namespace

std::shared_ptr<const ArmatureFileData> parseArmatureFile(std::string_view text,
                                                          const std::string& fileName) {
  rapidjson::Document doc;
  // Iterative parsing: deeply nested input cannot exhaust the stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  // The document can be read only after a successful parse, so broken JSON is reported here by
  // offset, and wrong content below by the path of the value.
  if (doc.HasParseError()) {
    logf("bad skeletal animation %s: broken JSON at offset %zu: %s", fileName.c_str(),
         doc.GetErrorOffset(), rapidjson::GetParseError_En(doc.GetParseError()));
    return nullptr;
  }
  try {
    return std::make_shared<const ArmatureFileData>(readFile(doc, fileName));
  } catch (const FormatError& e) {
    // Errors without a path are logged without a stray colon in front.
    std::string where = e.where.empty() ? "" : e.where + ": ";
    logf("bad skeletal animation %s: %s%s", fileName.c_str(), where.c_str(), e.what.c_str());
    return nullptr;
  }
}

// ArmatureDataManager -------------------------------------------------------------

ArmatureDataManager& ArmatureDataManager::instance() {
  static ArmatureDataManager manager;
  return manager;
}

std::shared_ptr<const ArmatureFileData> ArmatureDataManager::readArmatureFile(const std::string& path) {
  // Reads and parses without touching files_, so the caller decides whether to keep the result.
  std::optional<std::string> text = FileSystem::instance().readFileIfExists(path);
  if (!text) {
    logf("missing skeletal animation %s", path.c_str());
    return nullptr;
  }
  return parseArmatureFile(*text, path);
}

bool ArmatureDataManager::addArmatureFile(const std::string& path) {
  // Loading a file twice is a success and does not read it again; a failed one is not recorded, so
  // a later call tries it once more.
  if (isFileLoaded(path)) return true;
  std::shared_ptr<const ArmatureFileData> file = readArmatureFile(path);
  if (!file) return false;
  loadSheets(*file);
  files_.push_back(std::move(file));
  return true;
}

void ArmatureDataManager::addArmatureFiles(const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<const ArmatureFileData>> read;
  std::vector<std::string> pictures;
  for (const std::string& path : paths) {
    // Files from this call are not in files_ until the end, so a path listed twice has to be
    // looked for in read as well.
    bool listed = std::any_of(read.begin(), read.end(), [&](const auto& file) { return file->path == path; });
    if (listed || isFileLoaded(path)) continue;
    std::shared_ptr<const ArmatureFileData> file = readArmatureFile(path);
    // A missing or broken file has been logged by now and is left out; the others still load.
    if (!file) continue;
    for (const SheetReference& sheet : file->sheets) {
      // Only pictures named in the file can join the batch; a sheet without one is left to
      // loadSheets.
      if (!sheet.png.empty() && !SpriteFrameCache::instance().isSheetLoaded(sheet.plist)) pictures.push_back(sheet.png);
    }
    read.push_back(std::move(file));
  }
  // All pictures go to the texture cache in a single call, before loadSheets asks for the sheets
  // that use them.
  TextureCache::instance().addImages(pictures);
  for (auto& file : read) {
    loadSheets(*file);
    files_.push_back(std::move(file));
  }
}

void ArmatureDataManager::loadSheets(const ArmatureFileData& file) {
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  for (const SheetReference& sheet : file.sheets) {
    // Sheets are known by their plist, so one shared by several files is loaded once.
    if (!frames.isSheetLoaded(sheet.plist)) frames.addSpriteFramesWithFile(sheet.plist, sheet.png);
  }
}

void ArmatureDataManager::removeArmatureFile(const std::string& path) {
  // Sprite sheets loaded for the file stay in their cache, and armatures already handed out remain
  // valid.
  std::erase_if(files_, [&](const auto& file) { return file->path == path; });
}

bool ArmatureDataManager::isFileLoaded(const std::string& path) const {
  return std::any_of(files_.begin(), files_.end(), [&](const auto& file) { return file->path == path; });
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::armature(const std::string& name) const {
  // Searches the newest file first: if two files define the same name, the one loaded last wins,
  // and removing it brings the older one back.
  for (auto file = files_.rbegin(); file != files_.rend(); ++file) {
    for (const ArmatureData& data : (*file)->armatures) {
      // Shares ownership of the whole file, so the armature outlives its removal.
      if (data.name == name) return std::shared_ptr<const ArmatureData>(*file, &data);
    }
  }
  return nullptr;
}

}  // namespace engine
