/*
 * Builds sprite frames from sheets and keeps them by name. A sheet's text goes through
 * parseSpriteSheet, its texture comes from TextureCache, and each entry becomes a SpriteFrame on
 * that one texture. loadedSheets_ records the names each sheet added, so that a sheet can be
 * removed as a whole. Frames store texture pixels; the point getters divide by the director's
 * content scale on each call, so a changed scale shows at once.
 */
#include "engine/assets/sprite_frame.h"

#include "engine/assets/plist.h"
#include "engine/core/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

float contentScale() { return Director::instance().contentScale(); }

// The texture a sheet names is stored beside the sheet.
std::string siblingPath(const std::string& file, const std::string& sibling) {
  // "ui/hud.plist" with "hud.png" gives "ui/hud.png"; the + 1 keeps the slash. A sheet path
  // without a slash leaves the sibling name as it is.
  size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? sibling : file.substr(0, slash + 1) + sibling;
}

}  // namespace

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
  return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect) {
  return create(texture, rect, false, {0, 0}, rect.size);
}

bool SpriteFrame::init(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
  // Refused before any field is set.
  if (!texture) return false;
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  originalSize_ = originalSize;
  return true;
}

Size SpriteFrame::originalSizeInPoints() const { return originalSize_ * (1 / contentScale()); }
Size SpriteFrame::trimmedSizeInPoints() const { return rect_.size * (1 / contentScale()); }
Vec2 SpriteFrame::offsetInPoints() const { return offset_ / contentScale(); }

Rect SpriteFrame::trimmedRectInPoints() const {
  Size whole = originalSizeInPoints(), trimmed = trimmedSizeInPoints();
  Vec2 offset = offsetInPoints();
  // Centres the trimmed picture in the original, then shifts it by the offset. At scale 1, a 60 x
  // 40 picture from a 100 x 80 original with offset (5, -10) starts at x = 20 + 5 = 25, y = 20 -
  // 10 = 10.
  return {(whole.width - trimmed.width) / 2 + offset.x, (whole.height - trimmed.height) / 2 + offset.y,
          trimmed.width, trimmed.height};
}

// SpriteFrameCache --------------------------------------------------------------

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
  std::optional<std::string> text = FileSystem::instance().readFile(plistFile);
  if (!text) return false;
  std::optional<SpriteSheet> sheet = parseSpriteSheet(*text, plistFile);
  if (!sheet) return false;
  std::string texturePath = textureFile;
  if (texturePath.empty()) {
    if (sheet->textureFile.empty()) {
      logf("bad sprite sheet %s: no texture named and none given", plistFile.c_str());
      return false;
    }
    texturePath = siblingPath(plistFile, sheet->textureFile);
  }
  Texture* texture = TextureCache::instance().addImage(texturePath);
  if (!texture) return false;
  // Nothing is recorded until every failing step is past, so a failed load leaves both maps as
  // they were. Loading a sheet again appends its names a second time; on removal the second erase
  // of a name finds nothing.
  std::vector<std::string>& names = loadedSheets_[plistFile];
  for (const SheetFrame& f : sheet->frames) {
    addSpriteFrame(SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize), f.name);
    names.push_back(f.name);
  }
  return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
  auto sheet = loadedSheets_.find(plistFile);
  if (sheet == loadedSheets_.end()) return;
  // The frames go first, because the list of names belongs to the sheet entry erased on the next
  // line.
  for (const std::string& name : sheet->second) frames_.erase(name);
  loadedSheets_.erase(sheet);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  // Null is ignored, so a stored name always has a frame and hasSpriteFrame agrees with
  // spriteFrameByName.
  if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto found = frames_.find(name);
  return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  loadedSheets_.clear();
}

}  // namespace engine
