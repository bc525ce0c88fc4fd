#pragma once
// A sprite frame is a picture inside a texture: its pixel rectangle, whether
// it is stored turned 90 degrees clockwise, and how it sits inside the
// original (untrimmed) image. The cache holds every frame loaded from sprite
// sheets, by name.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // All geometry in texture pixels; see SheetFrame for what each means.
  static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
  // The whole rectangle as an untrimmed, upright frame.
  static SpriteFrame* create(Texture* texture, Rect rect);
  bool init(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);

  Texture* texture() const { return texture_.get(); }
  const Rect& rect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& offset() const { return offset_; }
  const Size& originalSize() const { return originalSize_; }

  // The same in points, at the director's content scale.
  Size originalSizeInPoints() const;
  Size trimmedSizeInPoints() const;
  Vec2 offsetInPoints() const;
  // Where the trimmed picture sits inside the original rectangle, in points
  // (origin bottom-left).
  Rect trimmedRectInPoints() const;

 private:
  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Loads every frame of a sheet (an asset path). The texture is
  // textureFile when given, else the one the sheet names, found next to the
  // sheet. False, with one log line, when the sheet or its texture cannot
  // be loaded; nothing is added then. Frames already known by name are
  // replaced.
  bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile = "");
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when there is no such frame (no log: callers decide).
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  bool isSheetLoaded(const std::string& plistFile) const { return loadedSheets_.count(plistFile) != 0; }
  // Forgets the frames a sheet added (sprites showing them keep them).
  void removeSpriteFramesFromFile(const std::string& plistFile);
  void removeAll();
  size_t size() const { return frames_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  // The frame names each loaded sheet added.
  std::unordered_map<std::string, std::vector<std::string>> loadedSheets_;
};

}  // namespace engine
