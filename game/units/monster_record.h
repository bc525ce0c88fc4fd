#pragma once
// A monster's row of monster.dat applied to a monster. Every creator (waves,
// summons, thieves, the UFO) scales the base hit points its own way, so the
// row gives everything else.

#include "game/data/config_row.h"

class JEnity;

// Kind, speed, gold, drops and their chances, life cost, skill and its five
// parameters.
void applyMonsterRecord(JEnity& monster, const ConfigRow& row);
