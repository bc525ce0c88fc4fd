#pragma once
// The timed effects projectiles leave on what they hit, with the looping
// pictures that show them: the record rules every kind shares.
//
// A monster or obstacle carries at most one record of each type. A slow or
// a poison is taken over only by a stronger one, which restarts its time; a
// stun keeps its strength and is only ever lengthened.

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/units/j_buff.h"

class GameRunLayer;
class JBarrier;
class JEnity;

// A sprite on "<prefix>1.png" playing "<prefix>1.png" … "<prefix><count>.png"
// forever.
engine::Sprite* loopingSprite(const std::string& prefix, int count, float delay);

// The list's record of `type`, or null.
JBUff* findRecord(const std::vector<engine::RefPtr<JBUff>>& buffs, int type);

// An existing record of `type` takes a stronger value with a fresh
// duration; false when the list holds no record of that type.
bool strengthenExisting(std::vector<engine::RefPtr<JBUff>>& buffs, int type, float value, float duration);

// A stun of `type` on the monster: an existing one runs for at least
// `duration` more seconds; a new one (its value the chance that made it)
// shows the stars and plays the stun sound.
void addStun(JEnity* monster, int type, float chance, float duration, int attackerKind);

// The skeleton fish's poison, `value` hit points a second for `duration`
// seconds, under the strengthening rule, on a monster or on an obstacle
// (whose picture goes into the play field at depth `displayZ`).
void addPoison(JEnity* monster, int type, float value, float duration, int attackerKind);
void addPoison(JBarrier* barrier, GameRunLayer* layer, int type, float value, float duration, int attackerKind,
               int displayZ);
