#pragma once
// One monster still to come: a record of the level's spawn queue, made from
// a group of a wave when the level starts.

#include <string>

#include "engine/core/ref.h"

class monsterBorn : public engine::Ref {
 public:
  static monsterBorn* create() { return engine::makeAutoreleased<monsterBorn>(); }
  bool init() { return true; }

  // Sprite-frame prefix of the monster ("<name>_1.png" is its first frame).
  std::string monsterName;
  // Seconds to wait before this monster, on top of the interval; only the
  // first monster of a group waits, and the wait drops to 0 once it has run.
  float wait = 0;
  int waveIndex = 0;  // 0-based
  int monsterId = 0;
  float hpFactor = 10000;  // in 1/10000 of the monster's base hit points
  int door = 1;
  float interval = 0;  // seconds since the monster before
};
