/*
 * Changes one node property over time by blending between a start and an end value. Creating an
 * action stores only what the caller asked for; what depends on the node is read in
 * startWithTarget, so an action can be run again from a new state. The "To" actions and ScaleBy
 * write absolute values on each update, while MoveBy and RotateBy add just the difference since
 * their last update. Clones are built from the requested values and carry over nothing from a run
 * in progress.
 */
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/core/node.h"

namespace engine {

namespace {
float lerp(float from, float to, float t) { return from + (to - from) * t; }
}  // namespace

// MoveTo ----------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, Vec2 destination) {
  return makeAutoreleased<MoveTo>(duration, destination);
}

bool MoveTo::init(float duration, Vec2 destination) {
  end_ = destination;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // Read at the start and not at creation, so in a Sequence the move begins where the previous
  // action left the node.
  start_ = target->position();
}

void MoveTo::update(float t) {
  // Sets the position outright, so a change made by something else between two updates is
  // overwritten.
  target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

// MoveBy ----------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) { return makeAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // Without this reset a second run would first subtract the whole movement of the previous one.
  applied_ = {};
}

void MoveBy::update(float t) {
  Vec2 wanted = delta_ * t;
  // For a delta of 100, going from t = 0.25 to 0.5 adds 50 - 25 = 25, wherever the node is by
  // then.
  target_->setPosition(target_->position() + wanted - applied_);
  applied_ = wanted;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

// ScaleTo / ScaleBy -------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  end_ = {scaleX, scaleY};
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = {target->scaleX(), target->scaleY()};
}

void ScaleTo::update(float t) {
  target_->setScale(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

ScaleTo* ScaleTo::clone() const { return create(duration_, end_.x, end_.y); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  return makeAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
  factor_ = {factorX, factorY};
  return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Needs the start_ that the base call has just read; ScaleTo::update then does the rest. From
  // scale 2 with factor 1.5 the end is 3, and running it again from there ends at 4.5.
  end_ = {start_.x * factor_.x, start_.y * factor_.y};
}

// Copies the factor, because end_ belongs to one run on one node.
ScaleBy* ScaleBy::clone() const { return create(duration_, factor_.x, factor_.y); }

// RotateTo / RotateBy -----------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
  return makeAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->rotation();
}

// A plain blend of the two numbers, with no search for the shorter way round: from 350 to 10, t =
// 0.5 gives 180.
void RotateTo::update(float t) { target_->setRotation(lerp(start_, end_, t)); }

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) {
  return makeAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
  delta_ = degrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // As in MoveBy, each run counts its own part from zero.
  applied_ = 0;
}

void RotateBy::update(float t) {
  float wanted = delta_ * t;
  // Works from the node's current angle, so a rotation made by other code in the meantime is kept.
  target_->setRotation(target_->rotation() + wanted - applied_);
  applied_ = wanted;
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

// Fades -------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return makeAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  start_ = target->opacity();
}

void FadeTo::update(float t) {
  // Rounds to the nearest step instead of cutting off: from 255 to 0, t = 0.5 gives 127.5, set as
  // 128. For t from 0 to 1 the result lies between two opacities and fits the cast.
  target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t))));
}

// end_ was set from a uint8_t, so the cast back loses nothing.
FadeTo* FadeTo::clone() const { return create(duration_, static_cast<uint8_t>(end_)); }

FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration); }
// The duration is enough, as init supplies the target opacity.
FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(duration_); }

// DelayTime ---------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// ActionTween -------------------------------------------------------------------

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
  return makeAutoreleased<ActionTween>(duration, key, from, to);
}

bool ActionTween::init(float duration, const std::string& key, float from, float to) {
  key_ = key;
  from_ = from;
  to_ = to;
  return initWithDuration(duration);
}

void ActionTween::startWithTarget(Node* target) {
  IntervalAction::startWithTarget(target);
  // A cast across to an interface the node's class may also implement; it gives null when it does
  // not, and update then does nothing.
  delegate_ = dynamic_cast<TweenDelegate*>(target);
}

void ActionTween::update(float t) {
  // Both ends come from the caller, so the property's value before the start plays no part.
  if (delegate_) delegate_->updateTweenAction(lerp(from_, to_, t), key_);
}

void ActionTween::stop() {
  // The pointer does not own the node, so it is not kept past the run.
  delegate_ = nullptr;
  IntervalAction::stop();
}

ActionTween* ActionTween::clone() const { return create(duration_, key_, from_, to_); }

}  // namespace engine
