/*
 * Stores the given values in a timed effect record; display stays null until the projectile
 * attaches a picture.
 */
#include "game/units/j_buff.h"

JBUff* JBUff::create(int type, float value, float remaining, int attackerKind) {
  return engine::makeAutoreleased<JBUff>(type, value, remaining, attackerKind);
}

bool JBUff::init(int type_, float value_, float remaining_, int attackerKind_) {
  type = type_;
  value = value_;
  remaining = remaining_;
  attackerKind = attackerKind_;
  return true;
}
