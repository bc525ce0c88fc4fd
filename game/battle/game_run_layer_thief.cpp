// Thieves: the extra monster of kind 10 that the thief prop or a full
// economy bar brings through a door, and the ring of 36 shining stars along
// the screen's edge that announces it and stays while any thief is alive.

#include "engine/actions/actions.h"
#include "engine/render/armature.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/monster_born.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/table_fields.h"
#include "game/data/visible_rect.h"
#include "game/units/j_enity.h"
#include "game/units/monster_record.h"

namespace {

constexpr int kRingStars = 36;
constexpr int kStarKinds = 6;
constexpr float kStarFlightSeconds = 0.2f;
constexpr float kThiefFadeSeconds = 0.5f;
constexpr float kThiefDelay = 0.01f;
constexpr float kFullHp = 10000;

}  // namespace

std::vector<engine::Vec2> GameRunLayer::starRingPositions(engine::Size visible) {
  // The ring spreads the extra width over the 11 steps along the long edges
  // and the extra height over the 7 along the short ones.
  const int stepX = static_cast<int>((visible.width - 480) / 11 + 40);
  const int stepY = static_cast<int>((visible.height - 320) / 7 + 40);
  std::vector<engine::Vec2> ring;
  engine::Vec2 at(20, 20);
  for (int i = 0; i < kRingStars; ++i) {
    if (i >= 1 && i <= 11) at.x += static_cast<float>(stepX);
    if (i >= 12 && i <= 18) at.y += static_cast<float>(stepY);
    if (i >= 19 && i <= 29) at.x -= static_cast<float>(stepX);
    if (i >= 30) at.y -= static_cast<float>(stepY);
    ring.push_back(at);
  }
  return ring;
}

void GameRunLayer::doCallThief() {
  engine::Armature* entrance = engine::Armature::create("thief");
  entrance->setPosition(VisibleRect::center());
  gameLayer->addChild(entrance, kZEffects);
  entrance->animation().setMovementEventCallback(
      [this](engine::Armature* armature, int type, const std::string& movement) {
        doorDropAnimationEvent(armature, type, movement);
      });
  // Without its animation the ring still comes.
  if (!entrance->animation().play("thief")) doorDropAnimationEvent(entrance, engine::kMovementComplete, "");
  scheduleOnce([this](float t) { loadThief(t); }, kThiefDelay, "loadThief");
}

void GameRunLayer::doorDropAnimationEvent(engine::Armature* armature, int movementType, const std::string&) {
  if (movementType != engine::kMovementComplete) return;
  if (armature) {
    armature->runAction(engine::Sequence::create({engine::FadeOut::create(kThiefFadeSeconds),
                                                  engine::CallFunc::create([armature] {
                                                    armature->animation().stop();
                                                    armature->removeFromParent();
                                                  })}));
  }
  const std::vector<engine::Vec2> ring = starRingPositions(VisibleRect::getVisibleRect().size);
  for (int i = 0; i < kRingStars; ++i) {
    engine::Armature* star = engine::Armature::create("star" + std::to_string(i % kStarKinds + 1));
    star->animation().play("Animation1");
    star->setPosition(VisibleRect::center());
    levelTitle->addChild(star);
    star->animation().setMovementEventCallback(
        [this](engine::Armature* shining, int type, const std::string& movement) {
          starShineAnimationEvent(shining, type, movement);
        });
    star->runAction(engine::MoveTo::create(kStarFlightSeconds, ring[static_cast<size_t>(i)]));
  }
}

void GameRunLayer::starShineAnimationEvent(engine::Armature* star, int movementType, const std::string&) {
  if (movementType != engine::kMovementLoopComplete || thievesAlive > 0) return;
  star->animation().stop();
  star->stopAllActions();
  star->removeFromParent(true);
}

void GameRunLayer::loadThief(float) {
  // The next monster to come gives the door and the hit-point factor; once
  // the last one has come, the thief takes door 1 and its row's own hit points.
  const monsterBorn* front = spawnQueue.empty() ? nullptr : spawnQueue.front().get();
  const int door = ufoKind != 0 ? ufoDoor : front ? front->door : 1;
  const float hpFactor = front ? front->hpFactor : kFullHp;

  ConfigRow row = ConfigRow::find(monsterConfig, JEnity::kThiefKind);
  JEnity* thief = JEnity::create("thief");
  thief->sprite->setPosition(doorCentre(door));
  applyMonsterRecord(*thief, row);
  thief->initHp(static_cast<int>(static_cast<float>(row.intAt(monster_field::kHitPoints, 0)) * hpFactor / kFullHp));
  thief->setMoveDirection(doorDirection(door));
  thief->doActive();
  // Counted as a thief on entering.
  enterMonster(thief);
}
