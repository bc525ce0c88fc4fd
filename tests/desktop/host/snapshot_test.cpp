// The state part of a snapshot: the screen's own summary, with the panels
// open over it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "desktop/snapshot.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/state_reporter.h"

namespace {

// A layer that reports one key, or nothing when its name is empty.
class Reporting : public engine::Layer, public engine::StateReporter {
 public:
  static Reporting* create(std::string key) { return engine::makeAutoreleased<Reporting>(std::move(key)); }
  bool init(std::string reportedKey) {
    // The key is stored before the base init runs, and init's result decides whether creation
    // succeeded.
    key = std::move(reportedKey);
    return engine::Layer::init();
  }
  void writeState(engine::JsonWriter& out) const override {
    // Returning before any write leaves the reporter's object empty, which is how a silent panel
    // is imitated.
    if (key.empty()) return;
    out.Key(key.c_str());
    out.Bool(true);
  }
  std::string key;
};

class Snapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The director is one instance shared by all tests, so it is reset before and after each one
    // to keep a scene from leaking into the next.
    engine::Director::instance().reset();
    engine::Scene* scene = engine::Scene::create();
    screen = Reporting::create("screenKey");
    scene->addChild(screen);
    engine::Director::instance().runWithScene(scene);
    // One frame runs after the scene is handed over, before a test reads the state or asks for the
    // running scene.
    engine::Director::instance().mainLoop(1.0f / 60);
  }
  void TearDown() override { engine::Director::instance().reset(); }

  rapidjson::Document state() {
    rapidjson::Document snapshot;
    snapshot.Parse(desktop::snapshotJson().c_str());
    rapidjson::Document state;
    // A deep copy into the result's own allocator is needed because the parsed snapshot, and the
    // memory its values live in, ends with this function.
    state.CopyFrom(snapshot["state"], state.GetAllocator());
    return state;
  }

  Reporting* screen = nullptr;
};

TEST_F(Snapshot, AScreenWithoutPanelsReportsOnlyItself) {
  screen->addChild(Reporting::create(""));  // a panel with nothing to say
  rapidjson::Document s = state();
  EXPECT_TRUE(s["screenKey"].GetBool());
  // The member is left out altogether when no panel reports, rather than written as an empty
  // array.
  EXPECT_FALSE(s.HasMember("panels"));
}

TEST_F(Snapshot, PanelsAtAnyDepthFollowInTreeOrder) {
  engine::Node* holder = engine::Node::create();
  // The holder is a plain node that reports nothing, so "inner" is found only by searching below
  // it. It is created before "first" but must come second, because its holder is added later: the
  // order follows the tree, not creation.
  holder->addChild(Reporting::create("inner"));
  screen->addChild(Reporting::create("first"));
  screen->addChild(holder);
  rapidjson::Document s = state();
  ASSERT_TRUE(s.HasMember("panels"));
  ASSERT_EQ(s["panels"].Size(), 2u);
  EXPECT_TRUE(s["panels"][0]["first"].GetBool());
  EXPECT_TRUE(s["panels"][1]["inner"].GetBool());
  EXPECT_TRUE(s["screenKey"].GetBool());
}

TEST_F(Snapshot, APanelBesideTheScreenOnTheSceneReportsToo) {
  screen->addChild(Reporting::create("onScreen"));
  // This one is a sibling of the screen rather than its child, and it follows the panels inside
  // the screen.
  engine::Director::instance().runningScene()->addChild(Reporting::create("onScene"));
  rapidjson::Document s = state();
  ASSERT_TRUE(s.HasMember("panels"));
  ASSERT_EQ(s["panels"].Size(), 2u);
  EXPECT_TRUE(s["panels"][0]["onScreen"].GetBool());
  EXPECT_TRUE(s["panels"][1]["onScene"].GetBool());
}

}  // namespace
