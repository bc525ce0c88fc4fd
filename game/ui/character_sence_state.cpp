// The world map's summary in snapshots, and the daily reward it offers on entry.

#include "engine/platform/clock.h"
#include "game/data/user_manger.h"
#include "game/ui/character_sence.h"
#include "game/ui/ui_daily_reward_layer.h"

namespace {

constexpr int kSecondsPerDay = 86400;

const char* stateName(CharacterSence::NodeState state) {
  switch (state) {
    case CharacterSence::NodeState::Unreached: return "unreached";
    case CharacterSence::NodeState::Locked: return "locked";
    case CharacterSence::NodeState::Open: return "open";
    case CharacterSence::NodeState::Flawless: return "flawless";
  }
  // Only a value outside the four cases gets here; the snapshot then still holds a string.
  return "unreached";
}

}  // namespace

// Days are whole days since the epoch, so the reward comes back at midnight UTC.
void CharacterSence::loadDailyReward() {
  int today = static_cast<int>(engine::Clock::instance().now() / kSecondsPerDay);
  // Both sides are day numbers. A stored time of 172799 is day 1, so at 172800, the start of day
  // 2, the panel is offered again. A stored day later than today also returns, so a clock that was
  // set back offers nothing until the date catches up.
  if (UserManger::shareUserManger()->getDailyRewardTime() / kSecondsPerDay >= today) return;
  if (UIDailyRewardLayer* panel = UIDailyRewardLayer::create()) showPanel(panel);
}

// Writes keys and values without opening an object, so the caller must have one open. Hearts are
// read from UserManger at the moment of writing, while diamonds and star counts come from the
// scene's own fields.
void CharacterSence::writeState(engine::JsonWriter& out) const {
  out.Key("screen");
  out.String("worldMap");
  out.Key("scroll");
  engine::writePoint(out, mapView ? mapView->getContentOffset() : engine::Vec2());
  out.Key("hearts");
  out.Int(UserManger::shareUserManger()->heartCount);
  out.Key("heartCountdown");
  if (countdownText.empty()) out.Null();
  else out.String(countdownText.c_str());
  out.Key("diamonds");
  out.Int(shownDiamonds);
  out.Key("starTotal");
  out.Int(starTotal);
  out.Key("flawless");
  out.Int(flawlessCount);
  writeNodes(out);
  writeBoxes(out);
}

void CharacterSence::writeNodes(engine::JsonWriter& out) const {
  out.Key("nodes");
  out.StartArray();
  for (const LevelNode& node : nodes) {
    out.StartObject();
    out.Key("level");
    out.Int(node.level);
    out.Key("stars");
    out.Int(node.stars);
    out.Key("state");
    out.String(stateName(node.state));
    out.Key("position");
    // The button is used without a check, so a node must have one before a snapshot is taken.
    engine::writePoint(out, node.button->position());
    out.EndObject();
  }
  out.EndArray();
}

void CharacterSence::writeBoxes(engine::JsonWriter& out) const {
  out.Key("boxes");
  out.StartArray();
  for (const GiftBox& box : boxes) {
    out.StartObject();
    out.Key("index");
    out.Int(box.index);
    out.Key("kind");
    out.Int(box.kind);
    out.Key("canOpen");
    out.Bool(box.canOpen);
    out.Key("movement");
    // A box with no armature writes null, so the movement key is there for each box.
    if (box.armature) out.String(box.armature->animation().currentMovementName().c_str());
    else out.Null();
    out.EndObject();
  }
  out.EndArray();
}
