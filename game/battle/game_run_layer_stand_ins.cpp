// Hand-offs to the parts of the battle that are not built yet: the events
// of props, UFOs, thieves, tutorials and the level's end reduced to what
// the main loop needs from them.

#include <algorithm>

#include "game/app/audio_manger.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/slickball.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/user_manger.h"
#include "game/data/util.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

void GameRunLayer::addBullet(JBullet* bullet) {
  bullet->retain();
  bullets.push_back(bullet);
  gameLayer->addChild(bullet, kZBullet);
}

void GameRunLayer::creatSlickball(int id, engine::Vec2 position) {
  slickball* ball = slickball::create(id, this);
  ball->retain();
  ball->setPosition(position);
  gameLayer->addChild(ball, depthOfCellAt(position));
  slickballs.push_back(ball);
}

void GameRunLayer::loadPropsMenu() {}
void GameRunLayer::loadSkillCallMonster(engine::Vec2 position, int direction, int percent, int id) {}
void GameRunLayer::doCancelfascinatorSkill() {}
// Charmed towers and the explosion's picture come with the towers and props.
void GameRunLayer::dofascinatorSkill(engine::Vec2 centre, int radius) {}
void GameRunLayer::addBallBoomAnimation(engine::Vec2 position) {}
// A summon row by its id; the random row of id -1 is not drawn yet, so it
// summons one monster of id 1.
void GameRunLayer::doCallSkill(engine::Vec2 position, JEnity* caller, int summonId, engine::Vec2 cell) {
  summonA = SummonGroup{1, caller->moveDirection, 10000, 1, 1, 0, position};
  if (summonId != -1) {
    ConfigRow row = ConfigRow::find(callMonsterConfig, summonId);
    ConfigRow entry = row.rowAt(1).rowAt(0);
    summonA.monsterId = entry.intAt(0, 1);
    summonA.remaining = entry.intAt(1, 1);
    summonA.interval = entry.intAt(2, 1);
    summonA.hpPercent = row.intAt(2, 10000);
  }
  if (cell.x != -1 && cell.y != -1) {
    summonA.position = cell * cellSize() + mapOrigin;
    auto turn = pathTable.find(static_cast<int>(cell.x) * 100 + static_cast<int>(cell.y));
    summonA.direction = turn == pathTable.end() ? kNoTurn : turn->second;
  }
  summonA.timer = static_cast<float>(summonA.interval);
}
void GameRunLayer::doSplitSkill(engine::Vec2 position, int direction, int monsterId, int percent, int count) {
  summonB = SummonGroup{monsterId, direction, percent, count, 1, 1.0f, position};
}
void GameRunLayer::doBoomSkill(engine::Vec2 centre, int radius, int damage, JEnity* self) {
  for (JEnity* monster : std::vector<JEnity*>(monsters)) {
    if (monster != self && Util::intersectsRect(monster->sprite->boundingBox(), centre, radius)) {
      monster->costHp(static_cast<float>(damage), this, -1);
    }
  }
}
// No UFO yet; its level's monsters still come through the UFO's first door.
void GameRunLayer::lodaUFO(int kind) {
  ufoDoor = 1;
  lastUfoSkillWave = 0;
}
bool GameRunLayer::checkUFOSkill(int waveIndex) { return false; }
void GameRunLayer::loadThief(int door) {}
void GameRunLayer::doorDropAnimationEvent(engine::Armature* armature, int movementType,
                                          const std::string& movementId) {}
bool GameRunLayer::doNewGuideByLevel(int level) { return false; }
void GameRunLayer::doTeachGuide(float delay) {}
void GameRunLayer::showAllClearAniamtion() {}
void GameRunLayer::loadGameMenu() {}
void GameRunLayer::loadTaskCCs() {}

void GameRunLayer::noticationGameRunFinshed(bool won) {
  gameOver = true;
  wonLevel = won;
  levelTitle->paused = true;
}
