/*
 * Holds decoded pixels, shares them by path and looks after the slot for a backend's device copy.
 * New pixels must pass isPixelBlock, so width_, height_ and pixels_ agree and pixel() can index
 * without further checks on the buffer. The device copy is released before setPixels replaces the
 * pixels and when the texture is destroyed. The cache loads one image through addImage or a batch
 * through addImages, which decodes on several threads but creates and stores the textures on the
 * calling thread.
 */
#include "engine/assets/texture.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// Atomic, so that textures created on different threads still get different numbers.
std::atomic<uint64_t> nextTextureId{1};

// Whether rgba holds exactly width x height pixels. Negative sizes are
// refused first: as unsigned numbers two of them can multiply to a size that
// matches.
bool isPixelBlock(int width, int height, const std::vector<uint8_t>& rgba) {
  // A 2 x 3 image needs 24 bytes; 0 x 0 with no bytes passes. The cast comes before the
  // multiplication, so large sizes are not multiplied as int.
  return width >= 0 && height >= 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
}

// More threads than this only wait on the disk and the memory bus.
constexpr unsigned kMostDecodeThreads = 8;

struct DecodeJob {
  std::string key;   // the cache's key
  std::string path;  // the full path
  RgbaPixels pixels;
  bool decoded = false;
};

// Each worker, and this thread with them, takes the next job until none are left.
void decodeSideBySide(std::vector<DecodeJob>& jobs) {
  // next++ hands each index to exactly one thread, so no two threads write the same job and the
  // vector needs no lock.
  std::atomic<size_t> next{0};
  auto work = [&] {
    std::string error;  // the caller reports failures later, one line each
    for (size_t i = next++; i < jobs.size(); i = next++) {
      jobs[i].decoded = imageCodec().decode(jobs[i].path, jobs[i].pixels, error);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown, hence the max with 1. With 16
  // hardware threads and 3 jobs, wanted is 3: two workers and this thread. With no jobs it is 0,
  // no worker starts and work() returns at once.
  unsigned wanted = std::min({std::max(1u, std::thread::hardware_concurrency()), kMostDecodeThreads,
                              static_cast<unsigned>(jobs.size())});
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < wanted; ++t) {
    workers.emplace_back([&] {
      work();
      // Called on the worker itself as its last act; the calling thread lives on and makes no such
      // call.
      imageCodec().threadEnding();
    });
  }
  work();
  // The workers use jobs, next and work by reference, so they must finish before this function
  // returns. Destroying a thread that was not joined would also end the program.
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

Texture::Texture() : id_(nextTextureId++) {}

Texture::~Texture() { releaseBackendHandle(); }

Texture* Texture::createFromFile(const std::string& path) {
  RgbaPixels image;
  std::string error;
  if (!imageCodec().decode(path, image, error)) {
    logLine("cannot load image " + path + ": " + error);
    return nullptr;
  }
  return makeAutoreleased<Texture>(image.width, image.height, std::move(image.rgba), path);
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
  return makeAutoreleased<Texture>(width, height, std::move(rgba), std::string());
}

bool Texture::init(int width, int height, std::vector<uint8_t> rgba, std::string path) {
  if (!isPixelBlock(width, height, rgba)) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  path_ = std::move(path);
  return true;
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (!isPixelBlock(width, height, rgba)) return;
  // Comes after the size check, so a refused call keeps the device copy, and before the new
  // values, so the callback still sees the old size and pixels.
  releaseBackendHandle();
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
}

Size Texture::contentSize() const {
  float scale = Director::instance().contentScale();
  return {width_ / scale, height_ / scale};
}

Color4B Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Four bytes a pixel, row by row: in a texture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
  // 92.
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Texture::setBackendHandle(void* owner, void* handle, ReleaseBackendHandle release) {
  releaseBackendHandle();
  backendOwner_ = owner;
  backendHandle_ = handle;
  releaseHandle_ = release;
}

void Texture::releaseBackendHandle() {
  // An empty slot makes this a no-op, so the destructor and setPixels can call it whether or not a
  // backend stored anything.
  if (!backendHandle_) return;
  // Clear first: the callback may look at the texture.
  void* owner = backendOwner_;
  void* handle = backendHandle_;
  ReleaseBackendHandle release = releaseHandle_;
  backendOwner_ = backendHandle_ = nullptr;
  releaseHandle_ = nullptr;
  if (release) release(owner, *this, handle);
}

// TextureCache ----------------------------------------------------------------

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
  if (auto found = textures_.find(path); found != textures_.end()) return found->second.get();
  Texture* texture = Texture::createFromFile(FileSystem::instance().fullPath(path));
  // A failure is not remembered: the next request for this path tries the file again.
  if (!texture) return nullptr;
  textures_.emplace(path, texture);
  return texture;
}

void TextureCache::addImages(const std::vector<std::string>& paths) {
  std::vector<DecodeJob> jobs;
  for (const std::string& key : paths) {
    // A path given twice becomes one job, so no file is decoded twice for the same key.
    bool listed = std::any_of(jobs.begin(), jobs.end(), [&](const DecodeJob& job) { return job.key == key; });
    if (!listed && !textures_.count(key)) jobs.push_back({key, FileSystem::instance().fullPath(key), {}, false});
  }
  decodeSideBySide(jobs);
  for (DecodeJob& job : jobs) {
    if (!job.decoded) continue;
    textures_.emplace(job.key, makeAutoreleased<Texture>(job.pixels.width, job.pixels.height,
                                                         std::move(job.pixels.rgba), job.path));
  }
}

Texture* TextureCache::textureForKey(const std::string& path) const {
  auto found = textures_.find(path);
  return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeAll() { textures_.clear(); }

void TextureCache::removeUnused() {
  // A count of 1 is the cache's own reference.
  std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
