#pragma once
// Every tower kind's class; JTower itself is the pop tower.

#include "game/units/chain_atk_tower.h"
#include "game/units/faint_tower.h"
#include "game/units/fan_tower.h"
#include "game/units/needle_tower.h"
#include "game/units/poison_tower.h"
#include "game/units/shit_tower.h"
#include "game/units/star_tower.h"
#include "game/units/sun_tower.h"
#include "game/units/wind_tower.h"
