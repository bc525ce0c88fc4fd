// Gold and lives: paying and spending gold with its floating labels, and
// the goal character on the exit with its lives counter.

#include <algorithm>
#include <string>

#include "engine/actions/actions.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/fade_out_all.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/user_manger.h"
#include "game/units/numbered_frames.h"

namespace {

// Keeps the level's gold and lives and the pictures that show them. A change of gold goes to
// levelGold, the profile and the title bar together, and a gain also floats a label up from where
// it was earned. A change of lives goes through costLife, which removes the goal and its badge and
// builds both again, so they match the new count. At zero lives it also ends the level as lost.
constexpr int kGoldTask = 3;
// goalStyle values above this mean the level has no goal character.
constexpr int kLastGoalStyle = 1;
constexpr float kGoalFrameSeconds = 0.1f;
constexpr float kGoldLabelRise = 30;
constexpr float kGoldLabelSeconds = 1;

// The label's background grows with the number of digits; the digits end
// where the picture's number field ends.
struct GoldBackground {
  const char* frame;
  float digitsEndX;
};

GoldBackground goldBackgroundFor(int amount) {
  if (amount <= 99) return {"bggold1.png", 35.5f};
  if (amount <= 999) return {"bggold2.png", 41.5f};
  return {"bggold3.png", 47.5f};
}

// Adds the digits of `value` to `parent`, least significant first, each
// one left of the one before: x moves by (digit width − overlap).
void addDigitsRightToLeft(engine::Node* parent, int value, const std::string& frameStem, engine::Vec2 end,
                          float overlap) {
  // Negative values show as 0. For 250 ending at x 41.5, with digits 10 wide and an overlap of 1,
  // the 0 goes to 32.5, the 5 to 23.5 and the 2 to 14.5.
  std::string digits = std::to_string(std::max(0, value));
  float x = end.x;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(frameStem + std::string(1, *it) + ".png");
    x -= digit->contentSize().width - overlap;
    digit->setPosition(x, end.y);
    parent->addChild(digit);
  }
}

}  // namespace

bool GameRunLayer::isEnoughMoney(int amount) { return levelGold >= amount; }

// The balance is not checked here, so callers ask isEnoughMoney first, as creatTower does.
void GameRunLayer::costMoney(int amount) {
  levelGold -= amount;
  UserManger::shareUserManger()->updateMoney(-amount);
  updateMoney();
}

void GameRunLayer::updateMoney() { levelTitle->updateGold(levelGold); }

void GameRunLayer::addMoney(int amount, engine::Vec2 where) {
  GoldBackground background = goldBackgroundFor(amount);
  engine::Sprite* label = engine::Sprite::createWithSpriteFrameName(background.frame);
  addDigitsRightToLeft(label, amount, "common_number5_", {background.digitsEndX, 7.5f}, 1);
  label->setPosition(where);
  gameLayer->addChild(label, kZGoldLabel);
  label->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::MoveBy::create(kGoldLabelSeconds, {0, kGoldLabelRise}),
                              FadeOutAll::create(kGoldLabelSeconds)}),
       engine::RemoveSelf::create()}));

  levelGold += amount;
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(kGoldTask, static_cast<int>(elapsed), amount, 0);
  UserManger::shareUserManger()->updateMoney(amount);
  updateMoney();
}

// A count of 0 only redraws the goal, which is how the hit animation returns to standing. A
// negative count gives lives back, up to kMaxLives, without the sound.
void GameRunLayer::costLife(int count, bool hit) {
  if (count > 0) AudioManger::ShareAudioManger()->playEffect(sound_id::kLifeLost);
  lives = std::min(kMaxLives, lives - count);
  if (lives < 1) {
    lives = 0;
    levelTitle->paused = true;
    if (!gameOver) noticationGameRunFinshed(false);
  }
  removeGoal();
  if (goalStyle > kLastGoalStyle) return;
  buildGoal(hit);
  buildLifeBadge();
}

void GameRunLayer::removeGoal() {
  if (goalSprite) {
    // A hit still playing would end by calling costLife again; stopping it keeps the old sprite
    // from triggering another rebuild.
    goalSprite->stopAllActions();
    goalSprite->removeFromParent();
  }
  if (lifeBadge) {
    lifeBadge->removeAllChildren();
    lifeBadge->removeFromParent();
  }
  goalSprite.reset();
  lifeBadge = nullptr;
}

void GameRunLayer::buildGoal(bool hit) {
  goalSprite = engine::Sprite::createWithSpriteFrameName("second_1_stand1.png");
  goalSprite->setFlippedX(goalFlipped == 1);
  if (hit) {
    // The hit plays once, then the goal stands again as its lives say.
    auto* animation = numberedFrameAnimation("second_1_hit", 5, kGoalFrameSeconds);
    goalSprite->runAction(engine::Sequence::create(
        {engine::Animate::create(animation), engine::CallFunc::create([this] { costLife(0, false); })}));
  } else {
    // Full lives use the first set of frames, 5 or fewer the third, and everything between the
    // second.
    const char* mood = lives == kMaxLives ? "second_1_stand" : lives < 6 ? "second_3_stand" : "second_2_stand";
    auto* animation = numberedFrameAnimation(mood, 6, kGoalFrameSeconds);
    goalSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  }

  engine::MapObject end = logicObject("end");
  goalPosition = engine::Vec2(end.x + end.width / 2, end.y + end.height / 2) + mapOrigin;
  goalSprite->setPosition(goalPosition);
  gameLayer->addChild(goalSprite.get(), depthOfCellAt(goalPosition));
}

void GameRunLayer::buildLifeBadge() {
  lifeBadge = engine::Sprite::createWithSpriteFrameName("bglife.png");
  addDigitsRightToLeft(lifeBadge, lives, "common_number6_", {36, 8}, 3);
  // The badge is placed from the goal's lower left corner, so buildGoal must have set the sprite
  // and goalPosition first. For a goal 60 by 80 at (300, 200), style 0 gives (295, 220) and style
  // 1 gives (295, 153).
  engine::Size goal = goalSprite->contentSize();
  engine::Vec2 offset = goalStyle == 0 ? engine::Vec2(25, 60) : engine::Vec2(25, -7);
  lifeBadge->setPosition(goalPosition + offset - engine::Vec2(goal.width / 2, goal.height / 2));
  gameLayer->addChild(lifeBadge, kZLifeBadge);
}
