#include "game/ui/guide_levels.h"

namespace {

struct PetLevel {
  int level;
  NewPetOfLevel pet;
};
constexpr PetLevel kPetLevels[] = {{1, {1, 0}},   {3, {3, 1}},   {6, {2, 3}},   {11, {5, 5}},  {15, {4, 7}},
                                   {19, {7, 9}},  {23, {6, 11}}, {29, {9, 13}}, {33, {8, 16}}};

struct PropLevel {
  int level, prop;
};
constexpr PropLevel kPropLevels[] = {{2, 0}, {4, 1}, {7, 2}};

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
