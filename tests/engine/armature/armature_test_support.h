#pragma once
// Shared set-up of the armature tests: the asset root at the test data
// folder, a running scene, time advanced in exact steps, and the log
// captured into a temporary file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/armature_data.h"
#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "engine/render/armature.h"
#include "support/log_capture.h"

namespace engine::testing {

inline const std::string kHeroFile = "armature/hero.ExportJson";

// A fresh directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "armature-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name, const std::string& content) const {
    std::string full = (path_ / name).string();
    std::ofstream(full, std::ios::binary) << content;
    return full;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using testing_support::LogCapture;


// Movement events as (type, movement name), in the order reported.
using Events = std::vector<std::pair<int, std::string>>;

class ArmatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileSystem::instance().setAssetRoot(TW_TEST_DATA_DIR);
    Director::instance().runWithScene(Scene::create());
  }
  void TearDown() override {
    Director::instance().reset();
    ArmatureDataManager::instance().removeAll();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
  }

  Scene* scene() { return Director::instance().runningScene(); }

  // An armature of the hero file, in the running scene.
  Armature* addHero(const std::string& name = "hero", Vec2 position = {240, 160}) {
    EXPECT_TRUE(ArmatureDataManager::instance().addArmatureFile(kHeroFile));
    Armature* armature = Armature::create(name);
    armature->setPosition(position);
    scene()->addChild(armature);
    return armature;
  }

  // Records every movement event of the armature into `events`.
  void recordEvents(Armature* armature) {
    armature->animation().setMovementEventCallback(
        [this](Armature*, int type, const std::string& movement) { events.emplace_back(type, movement); });
  }

  // Frames of 1/8 s: exact in binary, so frame times land on the dot.
  static void advance(float seconds) {
    for (float t = 0; t < seconds; t += kStep) Director::instance().mainLoop(kStep);
  }
  static constexpr float kStep = 0.125f;

  Events events;
};

}  // namespace engine::testing
