#include "game/units/monster_record.h"

#include "game/units/j_enity.h"

void applyMonsterRecord(JEnity& monster, const ConfigRow& row) {
  monster.kind = row.intAt(0, 0);
  monster.setMoveSpeed(row.intAt(2, 0));
  monster.goldReward = row.intAt(3, 0);
  monster.dropItemA = row.intAt(4, 0);
  monster.dropChanceA = row.intAt(5, 0);
  monster.dropItemB = row.intAt(6, 0);
  monster.dropChanceB = row.intAt(7, 0);
  monster.lifeCost = row.intAt(13, 1);
  monster.skillType = row.intAt(8, JEnity::kNoSkill);
  monster.skillParam1 = row.numberAt(10);
  monster.skillParam2 = row.numberAt(11);
  monster.skillParam3 = row.numberAt(14);
  monster.skillParam4 = row.numberAt(15);
  monster.skillParam5 = row.numberAt(16);
}
