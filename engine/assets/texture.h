#pragma once
// Decoded images and the cache that shares them. A texture holds straight
// (not premultiplied) RGBA8 pixels, row-major with the top row first, as
// the image files store them. Backends that keep a device copy of the
// pixels (the window renderer) park it in the texture's backend slot so the
// copy lives exactly as long as the pixels do.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Texture : public Ref {
 public:
  // Called when the slot's device copy must go: the texture is destroyed,
  // its pixels change, or the backend asks for it back.
  using ReleaseBackendHandle = void (*)(void* owner, Texture& texture, void* handle);

  // Decodes a PNG or JPEG file (a full path). Null, with one log line naming
  // the file, when it is missing or cannot be decoded.
  static Texture* createFromFile(const std::string& path);
  // Wraps pixels made in memory (text, generated art); rgba must hold
  // width * height * 4 bytes.
  static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba);
  ~Texture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  // Size in points at the director's content scale.
  Size contentSize() const;
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  Color4B pixel(int x, int y) const;
  // Replaces the pixels (same rules as createWithPixels); drops any device copy.
  void setPixels(int width, int height, std::vector<uint8_t> rgba);
  // A number unique to this texture for the process's lifetime.
  uint64_t id() const { return id_; }
  const std::string& sourcePath() const { return path_; }

  // Backend slot: one owner at a time. backendHandle(owner) is null unless
  // that owner stored a handle.
  void setBackendHandle(void* owner, void* handle, ReleaseBackendHandle release);
  void* backendHandle(const void* owner) const { return owner == backendOwner_ ? backendHandle_ : nullptr; }
  void releaseBackendHandle();

  Texture();
  bool init(int width, int height, std::vector<uint8_t> rgba, std::string path);

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  std::string path_;
  void* backendOwner_ = nullptr;
  void* backendHandle_ = nullptr;
  ReleaseBackendHandle releaseHandle_ = nullptr;
};

// Textures by asset path, loaded once and shared.
class TextureCache {
 public:
  static TextureCache& instance();

  // The cached texture for an asset path (relative to the asset root, or
  // absolute), loading it on first use. Null when it cannot be loaded.
  Texture* addImage(const std::string& path);
  // Loads every path not yet cached, decoding the files side by side on
  // worker threads; the textures join the cache on this thread in the order
  // given, so the cache ends as addImage one by one would leave it, only
  // sooner. A file that cannot be decoded is left out, for addImage to
  // report when it is asked for.
  void addImages(const std::vector<std::string>& paths);
  // The cached texture, or null when it was never loaded.
  Texture* textureForKey(const std::string& path) const;
  // Forgets one texture (whoever still holds it keeps it).
  void removeTextureForKey(const std::string& path) { textures_.erase(path); }
  void removeAll();
  // Drops textures nobody but the cache holds.
  void removeUnused();
  size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
