// A monster's frame: its skill, the health bar's timeout, death, the effects
// on it (slows multiply, holds stop it, burns hurt it) and the step along
// the path.

#include <algorithm>

#include "game/battle/game_run_layer.h"
#include "game/units/j_enity.h"

namespace {
// Monsters walk this far above the centre line of their row.
constexpr float kRowLift = 10;
}  // namespace

// Reports true once the monster is dead. Death is settled before the effects, so a monster at 0 hp
// neither burns nor walks again, and the effects come before the step because they set its speed.
bool JEnity::updateStatus(float dt, int speedFactor, GameRunLayer* layer) {
  if (isDead) return true;
  const float scaledDt = dt * static_cast<float>(speedFactor);
  if (skillType != kNoSkill) updateSkillStatus(scaledDt, layer);
  // Real time, not scaled, so the health bar stays up equally long at any game speed.
  sinceHit += dt;
  if (sinceHit > kHpBarShowSeconds && hp > 0) setHpBarVisible(false);
  if (hp <= 0) {
    startDeath();
    return true;
  }
  float factor = static_cast<float>(moveSpeed);
  if (!applyBuffs(dt, speedFactor, layer, factor)) return true;
  if (isUfo()) return isDead;
  // The cap bounds how far a long frame can carry a monster, since walk looks for a turn only on
  // the tile where the step begins.
  const float step = walk(std::min(factor * scaledDt, kMaxStep), layer);
  distance = static_cast<int>(static_cast<float>(distance) + step);
  return isDead;
}

void JEnity::startDeath() {
  if (isDead) return;
  removeAllBuffs();
  isDead = true;
  // Old actions stop first, as stopping them later would end the death animation too. It has to
  // start before deathAnimate is let go below.
  sprite->stopAllActions();
  deathAction = sprite->runAction(deathAnimate.get());
  deathAnimation.reset();
  deathAnimate.reset();
}

bool JEnity::applyBuffs(float dt, int speedFactor, GameRunLayer* layer, float& factor) {
  const float step = dt * static_cast<float>(speedFactor);
  // The index moves on only past an effect that stays; a removal shifts the next one into the same
  // place.
  for (size_t i = 0; i < buffs.size();) {
    JBUff* buff = buffs[i].get();
    if (JBUff::isSlow(buff->type) || JBUff::isHold(buff->type)) {
      buff->remaining -= step;
      if (buff->remaining <= 0) {
        removeBuffAt(i);
        continue;
      }
      // A speed of 60 under the factors 0.5 and 0.8 becomes 24. A hold gives 0, which later slows
      // cannot lift.
      factor = JBUff::isHold(buff->type) ? 0 : factor * buff->slowFactor();
    } else if (JBUff::isDamageOverTime(buff->type)) {
      // With a value of 100 and 0.05 left, steps of 0.03 cost 3 and then 2, so the total does not
      // depend on the frame length.
      const float old = buff->remaining;
      buff->remaining = old - step;
      if (buff->remaining > 0) {
        if (costHp(step * buff->value, layer, buff->attackerKind)) return false;
      } else {
        // The last tick burns only for the time that was left.
        if (old > 0 && costHp(old * buff->value, layer, buff->attackerKind)) return false;
        removeBuffAt(i);
        continue;
      }
    }
    ++i;
  }
  return true;
}

void JEnity::removeBuffAt(size_t index) {
  if (engine::Sprite* display = buffs[index]->display.get()) {
    display->setVisible(false);
    display->removeFromParent(true);
  }
  buffs.erase(buffs.begin() + static_cast<long>(index));
}

void JEnity::removeAllBuffs() {
  while (!buffs.empty()) removeBuffAt(buffs.size() - 1);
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
  const float rowLine = tile.y * cell + origin.y + half + kRowLift;
  const float verticalStop = static_cast<float>(static_cast<int>(rowLine));
  const float horizontalStop = static_cast<float>(static_cast<int>(columnCentre));

  // At a turn the step ends one point past the stop: walking right from 278 by 5 with the stop at
  // 280 ends at 281. Further calls then return 0 until moveDirection changes, which does not
  // happen here. The other coordinate is put back on the lane in each call.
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
