/*
 * Fills an existing monster's fields from one table row, column by column, with a fallback passed
 * for each whole-number column.
 */
#include "game/units/monster_record.h"

#include "game/data/table_fields.h"
#include "game/units/j_enity.h"

void applyMonsterRecord(JEnity& monster, const ConfigRow& row) {
  monster.kind = row.intAt(monster_field::kKind, 0);
  monster.setMoveSpeed(row.intAt(monster_field::kSpeed, 0));
  monster.goldReward = row.intAt(monster_field::kGold, 0);
  monster.dropItemA = row.intAt(monster_field::kDropItemA, 0);
  monster.dropChanceA = row.intAt(monster_field::kDropChanceA, 0);
  monster.dropItemB = row.intAt(monster_field::kDropItemB, 0);
  monster.dropChanceB = row.intAt(monster_field::kDropChanceB, 0);
  // The fallback is 1 here, where gold and drops fall back to 0.
  monster.lifeCost = row.intAt(monster_field::kLifeCost, 1);
  // The parameters below are copied whichever skill this is, kNoSkill included.
  monster.skillType = row.intAt(monster_field::kSkill, JEnity::kNoSkill);
  monster.skillParam1 = row.numberAt(monster_field::kSkillParam1);
  monster.skillParam2 = row.numberAt(monster_field::kSkillParam2);
  monster.skillParam3 = row.numberAt(monster_field::kSkillParam3);
  monster.skillParam4 = row.numberAt(monster_field::kSkillParam4);
  monster.skillParam5 = row.numberAt(monster_field::kSkillParam5);
}
