/*
 * Answers which pet, prop or lesson belongs to a level by scanning small constant tables. Each
 * lookup returns the first match, or a fixed "nothing" value.
 */
#include "game/ui/guide_levels.h"

#include "game/data/table_fields.h"

namespace {

struct PetLevel {
  int level;
  NewPetOfLevel pet;
};
// Read as level, then guide number and box index: {3, {3, 1}} gives level 3 the pet with guide
// number 3 in box 1.
constexpr PetLevel kPetLevels[] = {{1, {1, 0}},   {3, {3, 1}},   {6, {2, 3}},   {11, {5, 5}},  {15, {4, 7}},
                                   {19, {7, 9}},  {23, {6, 11}}, {29, {9, 13}}, {33, {8, 16}}};

struct PropLevel {
  int level, prop;
};
constexpr PropLevel kPropLevels[] = {{2, prop_id::kPower}, {4, prop_id::kLives}, {7, prop_id::kRocket}};

// Level and wave must both match: card 10 is due only at wave 5 of level 7. Level 13 has a lesson
// but no entry in kPropLevels.
constexpr PropLesson kPropLessons[] = {{2, 5, 8, prop_id::kPower},
                                       {4, 1, 9, prop_id::kLives},
                                       {7, 5, 10, prop_id::kRocket},
                                       {13, 2, 11, prop_id::kThief}};

}  // namespace

NewPetOfLevel newPetOfLevel(int level) {
  for (const PetLevel& each : kPetLevels) {
    if (each.level == level) return each.pet;
  }
  return {0, -1};
}

int newPropOfLevel(int level) {
  for (const PropLevel& each : kPropLevels) {
    if (each.level == level) return each.prop;
  }
  return kNoNewProp;
}

const PropLesson* propLessonAt(int level, int wave) {
  for (const PropLesson& lesson : kPropLessons) {
    if (lesson.level == level && lesson.wave == wave) return &lesson;
  }
  return nullptr;
}
