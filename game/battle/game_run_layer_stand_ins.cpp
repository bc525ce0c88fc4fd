// Hand-offs to the parts of the battle that are not built yet: gold and
// lives without their pictures, building without menus, and the events of
// props, UFOs, thieves, tutorials and the level's end reduced to what the
// main loop needs from them.

#include <algorithm>

#include "game/app/audio_manger.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/slickball.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/user_manger.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

constexpr int kLifeLostSound = 4000;
constexpr int kGoldTask = 3;

bool isTowerCode(int code) { return code >= 100 && code <= 1000 && code % 100 == 0; }

}  // namespace

void GameRunLayer::addMoney(int amount, engine::Vec2 where) {
  levelGold += amount;
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(kGoldTask, static_cast<int>(elapsed), amount, 0);
  UserManger::shareUserManger()->updateMoney(amount);
  updateMoney();
}

void GameRunLayer::costMoney(int amount) {
  levelGold -= amount;
  UserManger::shareUserManger()->updateMoney(-amount);
  updateMoney();
}

bool GameRunLayer::isEnoughMoney(int amount) { return levelGold >= amount; }

void GameRunLayer::updateMoney() { levelTitle->updateGold(levelGold); }

void GameRunLayer::costLife(int count, bool hit) {
  if (count > 0) AudioManger::ShareAudioManger()->playEffect(kLifeLostSound);
  lives = std::min(kMaxLives, lives - count);
  if (lives < 1) {
    lives = 0;
    levelTitle->paused = true;
    if (!gameOver) noticationGameRunFinshed(false);
  }
}

void GameRunLayer::checkMonsterDeadLoot(JEnity* monster) {}
void GameRunLayer::checkBairrerDeadDropItem(JBarrier* barrier, engine::Vec2 where) {}
bool GameRunLayer::checkBairrerDeadCreatTower(int type, engine::Vec2 cell) { return false; }
void GameRunLayer::checkBarrierLimitClear() {}

void GameRunLayer::creatTower(int kind, engine::Vec2 position, bool paid, bool fromObstacle) {
  if (!isTowerCode(kind)) return;
  JTower* tower = JTower::create(kind);
  tower->retain();
  tower->setPosition(position);
  gameLayer->addChild(tower, depthOfCellAt(position));
  towers.push_back(tower);
  if (paid) costMoney(ConfigRow::find(towerConfig, kind + 1).intAt(4, 0));
}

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
void GameRunLayer::onTouchEnded(engine::Touch& touch) {}

void GameRunLayer::noticationGameRunFinshed(bool won) {
  gameOver = true;
  wonLevel = won;
  levelTitle->paused = true;
}
