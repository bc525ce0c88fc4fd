// The level nodes: their state and picture from the stored stars, the star
// totals and star locks they add up to, and what touching one opens.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/render/nine_slice_sprite.h"
#include "engine/render/number_label.h"
#include "game/app/mob_manger.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/table_fields.h"
#include "game/data/task_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/character_sence.h"
#include "game/ui/ui_game_lack_token_layer.h"
#include "game/ui/ui_game_lock_layer.h"
#include "game/ui/ui_game_success_layer.h"
#include "game/ui/world_map_layout.h"

namespace {

constexpr const char* kDigits = "UI/UI/common/common_number1.png";
constexpr int kDigitWidth = 11, kDigitHeight = 13;
// In ASCII '/' comes just before '0', so the strip's first cell is the slash and the digits follow
// it.
constexpr char kFirstDigit = '/';
// The shared digit picture is drawn small; the node numbers are read from afar.
constexpr float kDigitScale = 2;

// The state decides before the stars do. An open level with 2 stars gives "map_icon_blue2.png", or
// "map_icon_red2.png" for a boss. The caller clamps the stars to 0 to 3, which keeps the name well
// inside the buffer.
std::string nodePicture(CharacterSence::NodeState state, bool boss, int stars) {
  char name[48];
  switch (state) {
    case CharacterSence::NodeState::Unreached:
    case CharacterSence::NodeState::Locked:
      return boss ? "map_icon_blackboss0.png" : "map_icon_black0.png";
    case CharacterSence::NodeState::Flawless:
      std::snprintf(name, sizeof name, boss ? "map_icon_goldboss%d.png" : "map_icon_gold%d.png", stars);
      return name;
    case CharacterSence::NodeState::Open:
      break;
  }
  std::snprintf(name, sizeof name, boss ? "map_icon_red%d.png" : "map_icon_blue%d.png", stars);
  return name;
}

}  // namespace

void CharacterSence::addLevelNodes() {
  nodes.clear();
  nodes.reserve(world_map::kLevelCount);
  // Levels must be added in rising order, because each star lock is judged against the running
  // total so far.
  for (int level = 0; level < world_map::kLevelCount; ++level) addLevelNode(level);
}

void CharacterSence::addLevelNode(int level) {
  MyControlButton* button = MyControlButton::create();
  button->setTag(level);
  const world_map::MapPoint& at = world_map::kNodePositions[level];
  button->setPosition(transformPos(at.x, at.y));
  getMapContainer()->addChild(button);

  ConfigRow record = ConfigRow::find(levelConfig, level);
  // Any type other than plain is drawn as a boss.
  bool boss = record.intAt(level_field::kType, level_type::kPlain) != level_type::kPlain;
  int stars = UserManger::shareUserManger()->getLevelOpenStars(level);
  // Must run exactly once per level, since it also adds to the star total, the lock lists and the
  // flawless count.
  NodeState state = stateOfLevel(level, stars);
  // An unreached level draws as if it had no stars.
  int shownStars = std::clamp(stars, 0, 3);
  // An unreached node is disabled and gets no handler. A locked one keeps its handler, so that a
  // tap can show how many stars are needed.
  if (state == NodeState::Unreached) {
    button->setEnabled(false);
  } else {
    button->addTarget(engine::PushButton::Event::TouchUpInside,
                      [this](engine::PushButton* sender) { touchUpInsideAction(sender); });
  }
  engine::NineSliceSprite* picture =
      engine::NineSliceSprite::createWithSpriteFrameName(nodePicture(state, boss, shownStars));
  button->setBackgroundForState(picture, engine::PushButton::State::Normal);
  // The size has to be set before the marker is added, as the marker is centred from it.
  button->setPreferredSize(picture->originalSize());
  if (level == furthestLevel) loadCurLevelAnimation(button);

  // Levels count from 0 in the code and from 1 on the map, so level 0 shows "1".
  engine::NumberLabel* number =
      engine::NumberLabel::create(std::to_string(level + 1), kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
  number->setAnchorPoint({0.5f, 0.5f});
  number->setScale(kDigitScale);
  number->setPosition(19, -8);
  button->addChild(number);
  // Keeps the stars as stored, so an unreached level holds a negative value here, not the clamped
  // one used for its picture.
  nodes.push_back({level, stars, state, button});
}

// Every level counts into the star total as it is read, an unreached one
// as -1, so a level's lock compares its need with the stars of the levels
// up to and including it.
CharacterSence::NodeState CharacterSence::stateOfLevel(int level, int stars) {
  starTotal += stars;
  if (stars < 0) return NodeState::Unreached;
  int need = ConfigRow::find(levelConfig, level).intAt(level_field::kStarsNeeded, 0);
  // A need of 0 means no lock. With 3, 2 and 3 stars on levels 0 to 2 and none yet on level 3, the
  // total there is 8: a need of 9 locks level 3, a need of 8 does not.
  if (need > 0 && starTotal < need) {
    // Overwritten at each locked level, so after building it holds the total at the last one.
    // Unreached levels after that lower starTotal but not this.
    lockStarTotal = starTotal;
    lockNeeds.push_back(need);
    lockLevels.push_back(level);
    return NodeState::Locked;
  }
  // Tested after the lock, so a locked level does not add to the flawless count that gold boxes
  // use.
  if (UserManger::shareUserManger()->is10heartLife(level)) {
    ++flawlessCount;
    return NodeState::Flawless;
  }
  return NodeState::Open;
}

void CharacterSence::touchUpInsideAction(engine::PushButton* sender) {
  int level = sender->tag();
  // Hearts are checked before locks: with none left, even a locked level brings up the hearts
  // panel.
  if (UserManger::shareUserManger()->heartCount <= 0) {
    showLackOfTokenLayer();
    return;
  }
  auto locked = std::find(lockLevels.begin(), lockLevels.end(), level);
  if (locked != lockLevels.end()) {
    // The two lock lists grow together, so the position found in one is the index into the other.
    int need = lockNeeds[locked - lockLevels.begin()];
    // Compared with the total at the last locked level, which can be higher than the one that
    // locked this node. Such a node still looks dark but opens its panel.
    if (lockStarTotal < need) {
      showLockLevelLayer(level, need);
      return;
    }
  }
  MobManger::doFirstPressLevel();
  TaskManger* tasks = TaskManger::shareTaskManger();
  // The task info is loaded before the level's status is asked for.
  tasks->loadTaskInfo(level);
  openLevelPanel(level, tasks->getLevelTaskStatus(level));
}

// The panel lists the level's tasks; its play button starts the level.
void CharacterSence::openLevelPanel(int level, int taskStatus) {
  UIGameSuccessLayer* panel = UIGameSuccessLayer::create();
  if (!panel) return;
  panel->setGameCharacterLayer(this);
  panel->setGameSuccessLevel(level);
  panel->setBeforeTaskStatus(taskStatus);
  panel->setGameStatus(true);
  panel->loadTaskInfo(level);
  showPanel(panel);
}

// Passes the same total that the tap was compared with, so the progress shown agrees with the
// refusal.
void CharacterSence::showLockLevelLayer(int level, int need) {
  UIGameLockLayer* panel = UIGameLockLayer::create();
  if (!panel) return;
  panel->setLockLevel(level);
  panel->setGameCharacterLayer(this);
  panel->setStarsProgress(lockStarTotal, need);
  showPanel(panel);
}

void CharacterSence::showLackOfTokenLayer() {
  UIGameLackTokenLayer* panel = UIGameLackTokenLayer::create();
  if (!panel) return;
  panel->setGameCharacterLayer(this);
  showPanel(panel);
}

// The last step for the level, lock and hearts panels. The caller sets the panel's values first,
// because its appearance starts here as soon as it has been added.
void CharacterSence::showPanel(BaseMaskLayer* panel) {
  panel->addMaskLayer(this);
  addChild(panel, kDialogZOrder);
  panel->loadAppearAniton();
}
