#pragma once
// Shared set-up for the action and scheduler tests: a running scene with one
// node in it, fixed 1/60 s frames through the director, and a probe action
// that writes down every call it receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace action_test {

constexpr float kFrame = 1.0f / 60;

inline void runFrames(int count, float dt = kFrame) {
  for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(dt);
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    node = engine::Node::create();
    scene->addChild(node);
  }
  void TearDown() override { engine::Director::instance().reset(); }

  engine::Scene* scene = nullptr;
  engine::Node* node = nullptr;
};

// A timed action that records "name start", "name t=<progress>" and
// "name stop" into a shared log. Progress is written with two decimals,
// except that the finishing update(1) is written "name t=1" (a progress of
// 0.999 shows as "t=1.00", which is not the end). onFinish, when set, runs
// inside that finishing update.
class Probe : public engine::IntervalAction {
 public:
  static Probe* create(std::vector<std::string>* log, std::string name, float duration) {
    return engine::makeAutoreleased<Probe>(log, std::move(name), duration);
  }
  bool init(std::vector<std::string>* log, std::string name, float duration) {
    log_ = log;
    name_ = std::move(name);
    return initWithDuration(duration);
  }
  void startWithTarget(engine::Node* target) override {
    IntervalAction::startWithTarget(target);
    log_->push_back(name_ + " start");
  }
  void update(float t) override {
    char text[32];
    std::snprintf(text, sizeof text, t == 1 ? " t=1" : " t=%.2f", t);
    log_->push_back(name_ + text);
    if (t == 1 && onFinish) onFinish();
  }
  void stop() override {
    log_->push_back(name_ + " stop");
    IntervalAction::stop();
  }
  Probe* clone() const override { return create(log_, name_, duration_); }

  std::function<void()> onFinish;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

// How many entries of the log equal `entry`.
inline int countOf(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// The log without progress lines: starts, stops and call-back marks only.
inline std::vector<std::string> milestones(const std::vector<std::string>& log) {
  std::vector<std::string> kept;
  for (const auto& line : log) {
    if (line.find(" t=") == std::string::npos || line.ends_with(" t=1")) kept.push_back(line);
  }
  return kept;
}

}  // namespace action_test
