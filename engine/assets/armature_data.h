#pragma once
// Skeletal animation files (.ExportJson, our own JSON format; see
// docs/formats.md, "Skeletal animations"): what a file holds once parsed,
// and the data manager that keeps the loaded files so armatures can be
// created by name.
//
// A file is all or nothing: broken JSON, a missing required member or a
// value of the wrong type logs one line naming the file and what is wrong,
// and the file adds nothing.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

// One picture a bone can show: a sprite frame from the frame cache, or a
// whole image file (an asset path).
struct DisplayData {
  enum class Kind { Frame, Image };
  Kind kind = Kind::Frame;
  std::string name;
};

// A bone's local transform relative to its parent bone (or to the armature's
// origin for a root bone). Rotation in degrees, clockwise; opacity 0-255.
struct BonePose {
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float opacity = 255;
};

struct BoneData {
  std::string name;
  std::string parent;  // empty for a root bone
  BonePose rest;
  int z = 0;           // draw order among the armature's bones
  std::vector<DisplayData> displays;
  int display = -1;    // the display shown at rest; -1 shows nothing
};

// The pose of one bone at one frame of a movement. Values the file leaves
// out are the bone's rest values; a display is set only when the file
// names one.
struct BoneKeyframe {
  int frame = 0;
  BonePose pose;
  std::optional<int> display;
  bool tween = true;  // false holds these values until the next keyframe
};

struct MovementData {
  std::string name;
  int frames = 1;        // length in frames
  float frameRate = 24;  // frames per second
  bool loop = false;
  int durationTo = 0;    // blend frames from the previous movement (not blended yet)
  // Keyframes in increasing frame order, by bone name. Bones without an
  // entry keep their rest pose during the movement.
  std::map<std::string, std::vector<BoneKeyframe>> boneKeyframes;

  double durationSeconds() const { return frames / static_cast<double>(frameRate); }
};

struct ArmatureData {
  std::string name;
  // The bounding box from the file, when it gives one: its size, and where
  // the armature's origin sits inside it (fractions of the size).
  std::optional<Size> size;
  Vec2 anchor{0.5f, 0.5f};
  std::vector<BoneData> bones;  // every parent listed before its children
  std::vector<MovementData> movements;

  const MovementData* movement(const std::string& name) const;
  int boneIndex(const std::string& name) const;  // -1 when absent
};

// A sprite sheet the file needs: a property list and its texture (asset paths).
struct SheetReference {
  std::string plist;
  std::string png;  // empty: the texture the sheet itself names
};

struct ArmatureFileData {
  std::string path;
  float frameRate = 24;
  std::vector<SheetReference> sheets;
  std::vector<ArmatureData> armatures;
};

// Parses the text of a file; fileName only names it in the log. Null, with
// one log line, when the text is not a valid file.
std::shared_ptr<const ArmatureFileData> parseArmatureFile(std::string_view text,
                                                          const std::string& fileName);

// The loaded files, by asset path.
class ArmatureDataManager {
 public:
  static ArmatureDataManager& instance();

  // Reads and parses a file and loads the sprite sheets it names into the
  // sprite frame cache. Adding a file that is already loaded does nothing.
  // False, with one log line, when the file cannot be read or parsed. A
  // sheet that cannot be loaded is reported by the frame cache; the file
  // still loads and the missing pictures show as gaps.
  bool addArmatureFile(const std::string& path);
  // Adds several files as addArmatureFile does one after the other, but
  // decodes the pictures of all their sheets side by side first.
  void addArmatureFiles(const std::vector<std::string>& paths);
  // Forgets a file. Armatures already created from it keep working.
  void removeArmatureFile(const std::string& path);
  bool isFileLoaded(const std::string& path) const;
  size_t fileCount() const { return files_.size(); }
  void removeAll() { files_.clear(); }

  // The armature of that name from the loaded files (the most recently
  // added file wins when two define it), or null.
  std::shared_ptr<const ArmatureData> armature(const std::string& name) const;

 private:
  // Null, with one log line, when the file cannot be read or parsed.
  static std::shared_ptr<const ArmatureFileData> readArmatureFile(const std::string& path);
  static void loadSheets(const ArmatureFileData& file);

  std::vector<std::shared_ptr<const ArmatureFileData>> files_;  // in order of adding
};

}  // namespace engine
