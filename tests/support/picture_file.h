#pragma once
// Pictures that tests make and read back, through the same image codec the
// game decodes its files with.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "desktop/sdl_image_codec.h"
#include "engine/core/geometry.h"
#include "engine/platform/image_codec.h"

namespace testing_support {

// Straight RGBA8 pixels, top row first, starting fully transparent.
class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4, 0) {}
  // Null size when the file cannot be decoded.
  static Picture read(const std::string& path) {
    engine::RgbaPixels image;
    std::string error;
    if (!engine::imageCodec().decode(path, image, error)) return Picture(0, 0);
    Picture picture(image.width, image.height);
    picture.rgba_ = std::move(image.rgba);
    return picture;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return width_ > 0 && height_ > 0; }

  // Paints a rectangle of pixels (x, y from the top-left), cut to the picture.
  void fill(int x, int y, int w, int h, engine::Color4B c) {
    for (int row = std::max(0, y); row < std::min(height_, y + h); ++row) {
      for (int col = std::max(0, x); col < std::min(width_, x + w); ++col) {
        uint8_t* p = &rgba_[(static_cast<size_t>(row) * width_ + col) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
  }
  engine::Color4B at(int x, int y) const {
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  bool writePng(const std::string& path) const { return engine::imageCodec().writePng(path, width_, height_, rgba_); }

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
};

// While it lives, counts how often each file is decoded (from any thread),
// decoding through the desktop's codec; the desktop's codec comes back after.
class DecodeCounter {
 public:
  DecodeCounter() {
    auto codec = std::make_unique<Counting>();
    counting_ = codec.get();
    engine::setImageCodec(std::move(codec));
  }
  ~DecodeCounter() { engine::setImageCodec(std::make_unique<desktop::SdlImageCodec>()); }
  DecodeCounter(const DecodeCounter&) = delete;
  DecodeCounter& operator=(const DecodeCounter&) = delete;

  // Decodes by full path.
  std::map<std::string, int> counts() const {
    std::lock_guard<std::mutex> lock(counting_->mutex);
    return counting_->counts;
  }

 private:
  struct Counting final : engine::ImageCodec {
    bool decode(const std::string& path, engine::RgbaPixels& out, std::string& error) const override {
      {
        std::lock_guard<std::mutex> lock(mutex);
        ++counts[path];
      }
      return real.decode(path, out, error);
    }
    bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) const override {
      return real.writePng(path, width, height, rgba);
    }
    void threadEnding() const override { real.threadEnding(); }
    desktop::SdlImageCodec real;
    mutable std::mutex mutex;
    mutable std::map<std::string, int> counts;
  };
  Counting* counting_;
};

}  // namespace testing_support
