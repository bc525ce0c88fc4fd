#pragma once
// Timed actions that change one property of their node: position, scale,
// rotation, opacity, a named property through a tween delegate, or nothing
// at all (a delay).
//
// "To" actions start from whatever value the node has when they start.
// MoveBy and RotateBy add their change since the last frame to the node's
// current value, so they combine with other movements of the same node
// (two MoveBy in a Spawn move the node by the sum of both). ScaleBy goes
// from the starting scale to starting scale x factor.

#include <string>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

namespace engine {

class MoveTo : public IntervalAction {
 public:
  static MoveTo* create(float duration, Vec2 destination);
  bool init(float duration, Vec2 destination);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveTo* clone() const override;

 private:
  Vec2 start_, end_;
};

class MoveBy : public IntervalAction {
 public:
  static MoveBy* create(float duration, Vec2 delta);
  bool init(float duration, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;

 private:
  Vec2 delta_;
  Vec2 applied_;  // the part of delta_ already added to the node
};

class ScaleTo : public IntervalAction {
 public:
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 protected:
  Vec2 start_, end_;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
  static ScaleBy* create(float duration, float factorX, float factorY);
  bool init(float duration, float factorX, float factorY);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;

 private:
  Vec2 factor_;
};

// Degrees, clockwise. RotateTo turns from the current angle straight to the
// given one without wrapping: from 180 to 360 it turns 180 degrees forward,
// from 350 to 10 it turns 340 degrees back.
class RotateTo : public IntervalAction {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  float start_ = 0, end_ = 0;
};

class RotateBy : public IntervalAction {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;

 private:
  float delta_ = 0;
  float applied_ = 0;
};

// Opacity 0..255, from the node's opacity when the action starts.
class FadeTo : public IntervalAction {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 private:
  int start_ = 0, end_ = 0;
};

// Fades to fully opaque from the current opacity.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 255); }
  FadeIn* clone() const override;
};

// Fades to fully transparent from the current opacity.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration) { return FadeTo::init(duration, 0); }
  FadeOut* clone() const override;
};

// Waits; mostly a spacer inside a Sequence.
class DelayTime : public IntervalAction {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override;
};

// A node that wants named float properties animated implements this; an
// ActionTween run on it calls updateTweenAction on every step.
class TweenDelegate {
 public:
  virtual ~TweenDelegate() = default;
  virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Animates the property `key` from one value to another through the target's
// TweenDelegate. On a target that is not a delegate it does nothing.
class ActionTween : public IntervalAction {
 public:
  static ActionTween* create(float duration, const std::string& key, float from, float to);
  bool init(float duration, const std::string& key, float from, float to);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  ActionTween* clone() const override;

 private:
  std::string key_;
  float from_ = 0, to_ = 0;
  TweenDelegate* delegate_ = nullptr;
};

}  // namespace engine
