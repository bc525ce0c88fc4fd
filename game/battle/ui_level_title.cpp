#include "game/battle/ui_level_title.h"

#include "game/app/audio_manger.h"
#include "game/battle/game_run_layer.h"
#include "game/data/task_manger.h"
#include "game/data/visible_rect.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr float kFontSize = 12;
constexpr int kBossTickSound = 20000;

engine::Label* addCornerLabel(engine::Node* parent, engine::Vec2 position, engine::Vec2 anchor) {
  engine::Label* label = engine::Label::create("", kFont, kFontSize);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label);
  return label;
}

}  // namespace

bool UILevelTitle::init() {
  if (!BaseLayer::init()) return false;
  engine::Vec2 top = VisibleRect::leftTop();
  goldLabel = addCornerLabel(this, top + engine::Vec2(8, -8), {0, 1});
  waveLabel = addCornerLabel(this, VisibleRect::top() + engine::Vec2(0, -8), {0.5f, 1});
  bossClockLabel = addCornerLabel(this, VisibleRect::rightTop() + engine::Vec2(-8, -8), {1, 1});
  bossClockLabel->setVisible(false);
  return true;
}

void UILevelTitle::gamePause(engine::Ref* sender, int type) {
  if (type != kTouchEnded) return;
  paused = true;
}

void UILevelTitle::gamePlay(engine::Ref* sender, int type) {
  if (type != kTouchEnded) return;
  paused = false;
}

void UILevelTitle::menuClick(engine::Ref* sender, int type) {
  if (type != kTouchEnded || !runLayer) return;
  runLayer->loadGameMenu();
}

void UILevelTitle::updateGold(int gold) { goldLabel->setString(std::to_string(gold)); }

void UILevelTitle::updateMonsters(int current, int total) {
  waveLabel->setString(std::to_string(current) + "/" + std::to_string(total));
}

void UILevelTitle::setBossLevel(int seconds) {
  bossTime = seconds;
  if (seconds < 1) return;
  countdownMark = 10;
  bossClockLabel->setVisible(true);
  bossClockLabel->setString(std::to_string(seconds));
}

bool UILevelTitle::updateBossLevelStatus(float dt) {
  if (bossTime <= 0) return true;
  bossClockElapsed += dt;
  int remaining = static_cast<int>(static_cast<float>(bossTime) - bossClockElapsed);
  if (remaining <= 0) return true;
  if (remaining == countdownMark) {
    AudioManger::ShareAudioManger()->playEffect(kBossTickSound);
    --countdownMark;
  }
  bossClockLabel->setString(std::to_string(remaining));
  return false;
}

void UILevelTitle::loadTaskStars(int level_) {
  starFlags = TaskManger::shareTaskManger()->getLevelTaskStatus(level_);
}
