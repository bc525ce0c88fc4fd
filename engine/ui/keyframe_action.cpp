/*
 * Splits a track into one channel per animated value, then samples the channels at the current
 * time and writes the results to the target node. A single run arrives through update as a
 * fraction of the duration; a looping run keeps its own wrapped time in step. Both end in applyAt.
 * The channels are read-only once built, so clones share them.
 */
#include "engine/ui/keyframe_action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

KeyframeAction* KeyframeAction::create(const TrackData& track, float duration, bool loop) {
  return makeAutoreleased<KeyframeAction>(track, duration, loop);
}

bool KeyframeAction::init(const TrackData& track, float duration, bool loop) {
  auto channels = std::make_shared<Channels>();
  auto record = [](Channel& channel, float time, const std::optional<float>& value) {
    if (value) channel.emplace_back(time, *value);
  };
  // A keyframe adds points only for the values it sets, so x set at 0 and 2 but not at 1 moves
  // straight across 1. The keyframes must come in increasing time, because sampling does a binary
  // search.
  for (const KeyframeData& k : track.keyframes) {
    record(channels->x, k.time, k.x);
    record(channels->y, k.time, k.y);
    record(channels->scaleX, k.time, k.scaleX);
    record(channels->scaleY, k.time, k.scaleY);
    record(channels->rotation, k.time, k.rotation);
    record(channels->opacity, k.time, k.opacity);
    if (k.visible) channels->visible.emplace_back(k.time, *k.visible ? 1.0f : 0.0f);
  }
  channels_ = std::move(channels);
  loop_ = loop;
  return initWithDuration(duration);
}

KeyframeAction* KeyframeAction::clone() const {
  auto* copy = new KeyframeAction();
  copy->channels_ = channels_;  // shared: keyframes never change once built
  copy->loop_ = loop_;
  copy->initWithDuration(duration_);
  copy->autorelease();
  return copy;
}

void KeyframeAction::step(float dt) {
  if (!loop_) {
    IntervalAction::step(dt);
    return;
  }
  // Keeps the overshoot: with a duration of 2, 1.9 plus a dt of 0.2 continues at 0.1. The exact
  // end time is never applied, and a value whose first keyframe comes later keeps what the last
  // pass left.
  elapsed_ = std::fmod(elapsed_ + dt, duration_);
  applyAt(elapsed_);
}

void KeyframeAction::update(float t) { applyAt(t * duration_); }

std::optional<float> KeyframeAction::interpolated(const Channel& channel, float time) {
  if (channel.empty() || time < channel.front().first) return std::nullopt;
  if (time >= channel.back().first) return channel.back().second;
  // The checks above put time inside the channel, so next and the point before it both exist. For
  // points (0, 10) and (2, 30), time 0.5 gives f = 0.25 and the value 15. Of two points at the
  // same time, the later one wins.
  auto next = std::upper_bound(channel.begin(), channel.end(), time,
                               [](float t, const auto& point) { return t < point.first; });
  auto previous = next - 1;
  float span = next->first - previous->first;
  float f = span > 0 ? (time - previous->first) / span : 1;
  return previous->second + (next->second - previous->second) * f;
}

std::optional<float> KeyframeAction::latest(const Channel& channel, float time) {
  if (channel.empty() || time < channel.front().first) return std::nullopt;
  auto next = std::upper_bound(channel.begin(), channel.end(), time,
                               [](float t, const auto& point) { return t < point.first; });
  return (next - 1)->second;
}

void KeyframeAction::applyAt(float time) {
  Node* node = target();
  if (!node) return;
  const Channels& c = *channels_;
  auto x = interpolated(c.x, time), y = interpolated(c.y, time);
  // When only one axis is animated, the other is written back with the node's current value.
  if (x || y) node->setPosition(x.value_or(node->position().x), y.value_or(node->position().y));
  auto sx = interpolated(c.scaleX, time), sy = interpolated(c.scaleY, time);
  if (sx || sy) node->setScale(sx.value_or(node->scaleX()), sy.value_or(node->scaleY()));
  if (auto r = interpolated(c.rotation, time)) node->setRotation(*r);
  if (auto o = interpolated(c.opacity, time)) node->setOpacity(static_cast<uint8_t>(std::lround(*o)));
  if (auto v = latest(c.visible, time)) node->setVisible(*v != 0);
}

}  // namespace engine
