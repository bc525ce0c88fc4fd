#include "game/units/j_enity.h"

#include <algorithm>

#include "game/battle/game_run_layer.h"
#include "game/data/task_manger.h"

JEnity::~JEnity() {
  if (deathAction) deathAction->release();
  if (sprite) sprite->release();
}

void JEnity::createWithSpriteFrame(std::string frameName) {
  name = std::move(frameName);
  sprite = engine::Sprite::createWithSpriteFrameName(name + "_1.png");
  sprite->retain();
}

void JEnity::initHp(int hitPoints) {
  hp = static_cast<float>(hitPoints);
  maxHp = hp;
}

void JEnity::setMoveSpeed(int speed) {
  moveSpeed = speed;
  baseMoveSpeed = speed;
}

bool JEnity::updateStatus(float dt, int speedFactor, GameRunLayer* layer) {
  if (isDead) return true;
  if (hp <= 0) {
    isDead = true;
    return true;
  }
  if (isUfo()) return isDead;
  float step = std::min(static_cast<float>(moveSpeed) * dt * static_cast<float>(speedFactor), kMaxStep);
  step = walk(step, layer);
  distance = static_cast<int>(static_cast<float>(distance) + step);
  return isDead;
}

float JEnity::walk(float step, GameRunLayer* layer) {
  const engine::Vec2 origin = layer->mapOrigin;
  engine::Vec2 p = sprite->position();
  const engine::Vec2 tile = layer->tilePosFromLocation(p - origin);
  const int cell = static_cast<int>(layer->cellSize());
  const int half = cell / 2;

  auto entry = layer->pathTable.find(static_cast<int>(tile.x) * 100 + static_cast<int>(tile.y));
  const bool atTurn = entry != layer->pathTable.end() && entry->second != GameRunLayer::kNoTurn &&
                      entry->second != moveDirection;
  const float columnCentre = tile.x * cell + origin.x + half;
  // Monsters walk 10 points above the centre line of their row.
  const float rowLine = tile.y * cell + origin.y + half + 10;
  const float verticalStop = static_cast<float>(static_cast<int>(rowLine));
  const float horizontalStop = static_cast<float>(static_cast<int>(tile.x * cell + origin.x + half));

  switch (moveDirection) {
    case GameRunLayer::kUp:
      p.x = columnCentre;
      if (atTurn && p.y + step > verticalStop) step = verticalStop - p.y + 1;
      p.y += step;
      break;
    case GameRunLayer::kDown:
      p.x = columnCentre;
      if (atTurn && p.y - step < verticalStop) step = p.y - verticalStop + 1;
      p.y -= step;
      break;
    case GameRunLayer::kLeft:
      sprite->setFlippedX(true);
      if (atTurn && p.x - step < horizontalStop) step = p.x - horizontalStop + 1;
      p.x -= step;
      p.y = rowLine;
      break;
    default:
      sprite->setFlippedX(false);
      if (atTurn && p.x + step > horizontalStop) step = horizontalStop - p.x + 1;
      p.x += step;
      p.y = rowLine;
      break;
  }
  sprite->setPosition(p);
  return step;
}

bool JEnity::costHp(float damage, GameRunLayer* layer, int attackerKind) {
  if (hp <= 0) return true;
  hp -= damage;
  if (hp > 0) return false;
  TaskManger::shareTaskManger()->updateTaskCompleteStatus(2, static_cast<int>(layer->elapsed), 1, attackerKind);
  TaskManger::shareTaskManger()->updateAchievementCompleteStatus(2, 1, kind, currentLevel);
  if (isUfo()) layer->noticationGameRunFinshed(true);
  layer->addMoney(goldReward, sprite->position() + engine::Vec2(0, 20));
  isDead = true;
  return true;
}
