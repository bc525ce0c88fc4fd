// The main loop: one frame of the level, its steps in a fixed order.

#include <algorithm>

#include "game/battle/game_run_layer.h"
#include "game/battle/monster_born.h"
#include "game/battle/slickball.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/units/j_barrier.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

constexpr int kThiefDoorEvent = 1;
constexpr int kObstaclesClearedTask = 6;
constexpr int kFirstGuideStepWaiting = 2;

// Refills `snapshot` with the units of `owners`, keeping its storage.
template <typename T>
void takeSnapshot(const std::vector<engine::RefPtr<T>>& owners, std::vector<T*>& snapshot) {
  snapshot.clear();
  for (const auto& unit : owners) snapshot.push_back(unit.get());
}

// What a spawn clock keeps past its mark: the part of this frame's step
// beyond it, so monsters come at the same game times at either speed. More
// than a step is a wait the call-wave button cut short, which starts afresh.
float carriedOver(float past, float step) { return past <= step ? past : 0; }

}  // namespace

void GameRunLayer::update(float dt) {
  const int speedFactor = levelTitle->speedFactor;
  const float scaledDt = dt * static_cast<float>(speedFactor);

  refreshTowerMenus();
  updateSlickballs();
  if (levelTitle->paused) return;
  elapsed += scaledDt;
  advanceSummonGroups(scaledDt);
  advanceCharm(scaledDt);
  checkBossClock(dt);
  levelTitle->updataSKillCD(dt);
  handleThiefRequest();
  advanceSpawning(dt, scaledDt);
  stepBullets(dt, speedFactor);
  stepMonsters(dt, speedFactor);
  stepTowers(dt, speedFactor);
  removeFinishedBullets();
  removeDeadMonsters();
  stepBarriers(dt, speedFactor);
  refreshBuildPrices();
  checkFirstTutorialStep();
  checkWin();
}

void GameRunLayer::refreshTowerMenus() {
  // The walk stops at the first tower that is leaving the field this frame
  // (step 13 erases it); the towers after it refresh again next frame.
  for (const auto& tower : towers) {
    if (tower->removed) break;
    tower->upgradable(this);
    if (tower->menuOpen) tower->upgradeButton();
  }
}

void GameRunLayer::updateSlickballs() {
  for (const auto& ball : slickballs) ball->updateSlickOpenSttus();
}

void GameRunLayer::advanceSummonGroups(float scaledDt) {
  advanceSummonGroup(summonA, scaledDt);
  advanceSummonGroup(summonB, scaledDt);
}

void GameRunLayer::advanceSummonGroup(SummonGroup& group, float scaledDt) {
  if (group.remaining <= 0) return;
  group.timer += scaledDt;
  if (group.timer <= static_cast<float>(group.interval)) return;
  group.timer = 0;
  group.remaining -= 1;
  loadSkillCallMonster(group.position, group.direction, group.hpPercent, group.monsterId);
}

void GameRunLayer::advanceCharm(float scaledDt) {
  if (!charmActive) return;
  charmTimer += scaledDt;
  if (charmTimer <= static_cast<float>(ufoCharmDuration)) return;
  charmTimer = 0;
  charmActive = false;
  doCancelfascinatorSkill();
}

void GameRunLayer::checkBossClock(float dt) {
  // The boss clock runs on real time; the frame goes on after a loss.
  if (levelTitle->updateBossLevelStatus(dt) && !gameOver && bossTime != -1) noticationGameRunFinshed(false);
}

void GameRunLayer::handleThiefRequest() {
  if (!levelTitle->thiefRequest) return;
  if (thievesAlive <= 0) {
    doorDropAnimationEvent(nullptr, kThiefDoorEvent, "");
    loadThief(0);
  }
  levelTitle->thiefRequest = false;
}

void GameRunLayer::advanceSpawning(float dt, float scaledDt) {
  if (spawnQueue.empty()) return;
  spawnTimer += scaledDt;
  monsterBorn* front = spawnQueue.front().get();
  if (callWaveButton->isVisible()) {
    // While the head has no wait left the wheel shows full.
    float percent = front->wait > 0 ? spawnTimer / front->wait * 100 : 100;
    callWaveProgress->setPercentage(percent);
  }
  if (front->wait == 0) {
    if (spawnTimer > front->interval) {
      // Spawning takes the head off the queue.
      const float past = spawnTimer - front->interval;
      loadSpirte(dt);
      spawnTimer = carriedOver(past, scaledDt);
    }
  } else if (spawnTimer > front->wait) {
    spawnTimer = carriedOver(spawnTimer - front->wait, scaledDt);
    front->wait = 0;
  }
}

void GameRunLayer::addBullet(JBullet* bullet) {
  bullets.emplace_back(bullet);
  gameLayer->addChild(bullet, kZBullet);
}

void GameRunLayer::stepBullets(float dt, int speedFactor) {
  monsterGrid.open(monsters);
  for (size_t i = 0; i < bullets.size(); ++i) {
    JBullet* bullet = bullets[i].get();
    if (!bullet->finished || (bullet->closingAction && !bullet->closingAction->isDone())) {
      bullet->doAction(dt, speedFactor, this);
    }
  }
  monsterGrid.close();
}

void GameRunLayer::stepMonsters(float dt, int speedFactor) {
  for (size_t i = 0; i < monsters.size();) {
    JEnity* monster = monsters[i].get();
    if (!monster->isUfo()) monster->sprite->setLocalZOrder(depthOfMonster(monster));
    int direction = getSpirteDirctionByPos(monster);
    // A dying monster finishes its death where it fell; only the living leak.
    if (direction == kAtExit && !monster->isDead) {
      costLife(monster->lifeCost, false);
      discardMonster(monster);
      monsters.erase(monsters.begin() + static_cast<long>(i));
      continue;
    }
    if (direction != kNoTurn && direction != kAtExit) monster->setMoveDirection(direction);
    monster->updateStatus(dt, speedFactor, this);
    ++i;
  }
}

void GameRunLayer::stepTowers(float dt, int speedFactor) {
  // Towers neither add nor remove monsters or obstacles, so one snapshot
  // serves every tower of the frame.
  takeSnapshot(monsters, monsterSnapshot);
  takeSnapshot(barriers, barrierSnapshot);
  monsterGrid.open(monsters);
  for (size_t i = 0; i < towers.size();) {
    JTower* tower = towers[i].get();
    if (!tower->menuOpen) tower->setLocalZOrder(depthOfCellAt(tower->position()));
    if (tower->removed) {
      tower->removeFromParent();
      towers.erase(towers.begin() + static_cast<long>(i));
      continue;
    }
    tower->doAction(monsterSnapshot, barrierSnapshot, dt, this, speedFactor);
    ++i;
  }
  monsterGrid.close();
}

void GameRunLayer::removeFinishedBullets() {
  auto finished = [](JBullet* bullet) {
    return bullet->removeNow ||
           (bullet->finished && (!bullet->closingAction || bullet->closingAction->isDone()));
  };
  // One pass that closes the gaps as it goes: erasing each finished one
  // would move the rest of the list once per projectile. Each still goes
  // the moment it leaves the field, in the list's order.
  size_t kept = 0;
  for (size_t i = 0; i < bullets.size(); ++i) {
    JBullet* bullet = bullets[i].get();
    if (finished(bullet)) {
      bullet->removeFromParent();
      bullets[i].reset();
      continue;
    }
    if (kept != i) bullets[kept] = std::move(bullets[i]);
    ++kept;
  }
  bullets.resize(kept);
}

void GameRunLayer::removeDeadMonsters() {
  for (size_t i = 0; i < monsters.size();) {
    JEnity* monster = monsters[i].get();
    if (!monster->isDead || (monster->deathAction && !monster->deathAction->isDone())) {
      ++i;
      continue;
    }
    checkMonsterDeadLoot(monster);
    discardMonster(monster);
    monsters.erase(monsters.begin() + static_cast<long>(i));
  }
}

void GameRunLayer::enterMonster(JEnity* monster) {
  gameLayer->addChild(monster->sprite.get(), depthOfMonster(monster));
  monsters.emplace_back(monster);
  monster->serial = ++monstersEntered;
  // Counted here as discardMonster uncounts them, whichever way they came.
  if (monster->kind == JEnity::kThiefKind) thievesAlive += 1;
}

void GameRunLayer::discardMonster(JEnity* monster) {
  monster->isDead = true;
  monster->sprite->setVisible(false);
  gameLayer->removeChild(monster->sprite.get());
  if (monster->kind == JEnity::kThiefKind) thievesAlive -= 1;
}

void GameRunLayer::stepBarriers(float dt, int speedFactor) {
  for (const auto& barrier : barriers) barrier->updateStatus(dt, speedFactor, this);
  if (allObstaclesCleared) return;
  bool anyStanding =
      std::any_of(barriers.begin(), barriers.end(), [](const engine::RefPtr<JBarrier>& b) { return b->hp > 0; });
  if (anyStanding) return;
  allObstaclesCleared = true;
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(kObstaclesClearedTask, 1, 0, 0);
  showAllClearAniamtion();
}

void GameRunLayer::checkFirstTutorialStep() {
  if (currentWave != 1 || !monsters.empty() || currentLevel != 0 || guideStep != kFirstGuideStepWaiting) return;
  levelTitle->paused = true;
  inputBlocked = true;
  guideStep = 3;
  doTeachGuide(0);
}

void GameRunLayer::checkWin() {
  if (currentWave == totalWaves && monsters.empty() && spawnQueue.empty() && !gameOver) {
    noticationGameRunFinshed(true);
  }
}
