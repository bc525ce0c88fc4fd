#pragma once
// Shared by the render tests: a director set up like the game's (480x320
// points, content scale 2), a temporary folder, and a way to read back the
// log lines a call wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "support/log_capture.h"
#include "tests/support/game_screen.h"

namespace render_test {

inline std::filesystem::path makeTempDir() {
  std::random_device seed;
  auto dir = std::filesystem::temp_directory_path() / ("tw_render_" + std::to_string(seed()));
  std::filesystem::create_directories(dir);
  return dir;
}

using testing_support::LogCapture;


class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::resetToGameScreen();
    engine::FileSystem::instance().setAssetRoot(TW_TEST_DATA_DIR "/render");
  }
  void TearDown() override {
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::Director::instance().reset();
  }
};

// A texture made of solid blocks: each row of `rows` is one block row of
// `block` x `block` pixels, one colour per character ('.' is transparent).
inline engine::Texture* blockTexture(const std::vector<std::string>& rows, int block) {
  auto colourOf = [](char c) -> engine::Color4B {
    switch (c) {
      case 'r': return {255, 0, 0, 255};
      case 'g': return {0, 255, 0, 255};
      case 'b': return {0, 0, 255, 255};
      case 'y': return {255, 255, 0, 255};
      case 'w': return {255, 255, 255, 255};
      case 'k': return {0, 0, 0, 255};
      default: return {0, 0, 0, 0};
    }
  };
  int width = static_cast<int>(rows[0].size()) * block, height = static_cast<int>(rows.size()) * block;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      engine::Color4B c = colourOf(rows[y / block][x / block]);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  }
  return engine::Texture::createWithPixels(width, height, std::move(pixels));
}

// Colours compared channel by channel within a tolerance.
inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 3) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    std::ostringstream message;
    message << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
            << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
            << int(expected.b) << "," << int(expected.a) << ")";
    return ::testing::AssertionFailure() << message.str();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace render_test
