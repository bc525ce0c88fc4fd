// The gift boxes beside the level nodes: which can be opened, the movement
// each plays, what touching one opens, and the opening played when the box
// panel reports a prize collected.

#include <algorithm>

#include "engine/assets/armature_data.h"
#include "game/data/config_documents.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/ui/character_sence.h"
#include "game/ui/guide_levels.h"
#include "game/ui/ui_box_layer.h"
#include "game/ui/ui_new_pet_layer.h"
#include "game/ui/world_map_layout.h"

namespace {

// Only the pet boxes of the levels that bring a new pet reveal anything.
bool bringsAPet(int level) { return newPetOfLevel(level).guideNumber != 0; }

// Returns null for a kind without a picture, which addGiftBox takes as a box that is tracked but
// not drawn.
const world_map::BoxLook* lookOfKind(int kind) {
  for (const world_map::BoxLook& look : world_map::kBoxLooks) {
    if (look.kind == kind) return &look;
  }
  return nullptr;
}

}  // namespace

// Loads the armature files first, since each box creates its armature from them. Boxes already
// opened in the profile are left out of the list, so findBox returns null for them.
void CharacterSence::loadGiftBoxInMap() {
  for (const world_map::BoxLook& look : world_map::kBoxLooks) {
    engine::ArmatureDataManager::instance().addArmatureFile(look.file);
  }
  boxes.clear();
  for (int index = 0; index < world_map::kBoxCount; ++index) {
    if (!UserManger::shareUserManger()->boxHaveOpen(index)) addGiftBox(index);
  }
}

// Star boxes have no picture on the map; the campaign uses none.
void CharacterSence::addGiftBox(int index) {
  ConfigRow record = ConfigRow::find(levelRewardConfig, index);
  // A missing field falls back to a star box at level 0 that needs nothing.
  GiftBox box{index,
              record.intAt(level_reward_field::kKind, kStarBox),
              record.intAt(level_reward_field::kLevel, 0),
              record.intAt(level_reward_field::kRequired, 0),
              false,
              nullptr};
  boxes.push_back(box);
  // The reference points into the vector and holds only until the next push_back, so nothing in
  // this method may add another box after this.
  GiftBox& placed = boxes.back();
  placed.canOpen = boxCanOpen(index);
  const world_map::BoxLook* look = lookOfKind(placed.kind);
  if (!look) return;

  engine::Armature* armature = engine::Armature::create(look->armature);
  armature->animation().play(placed.canOpen ? look->ready : look->closed);
  // The tag is how boxOpemNotification finds this armature again among the map's children.
  armature->setTag(index);
  const world_map::MapPoint& at = world_map::kBoxPositions[index];
  armature->setPosition(transformPos(at.x, at.y));
  getMapContainer()->addChild(armature);
  placed.armature = armature;

  // The touch area is a button laid over the armature as its child, centred and of the same size,
  // so it follows the box when the map scrolls.
  MyControlButton* button = MyControlButton::create();
  button->setTag(index);
  engine::Size size = armature->contentSize();
  button->setPreferredSize(size);
  button->setPosition(size.width * 0.5f, size.height * 0.5f);
  button->addTarget(engine::PushButton::Event::TouchUpInside,
                    [this](engine::PushButton* sender) { BoxtouchUpInsideAction(sender); });
  armature->addChild(button);
}

// The pointer leads into the vector, so it must not be kept across a reload of the boxes.
const CharacterSence::GiftBox* CharacterSence::findBox(int index) const {
  auto found = std::find_if(boxes.begin(), boxes.end(), [index](const GiftBox& b) { return b.index == index; });
  return found == boxes.end() ? nullptr : &*found;
}

// The progress that a box's requirement is measured against. Pet boxes and unknown kinds get 0, as
// nothing is counted for them.
int CharacterSence::currentValueForKind(int kind) {
  switch (kind) {
    case kStarBox: return starTotal;
    case kGoldBox: return flawlessCount;
    case kSilverBox: return UserManger::shareUserManger()->getcurAchievementPoint();
    default: return 0;
  }
}

// Reaching the box's level comes first, whatever its kind. A gold box at level 10 that needs 5
// flawless levels stays shut at furthest level 9 even with 8 of them, and opens at level 10 with
// 5. A pet box needs the level alone.
bool CharacterSence::boxCanOpen(int index) {
  ConfigRow record = ConfigRow::find(levelRewardConfig, index);
  int kind = record.intAt(level_reward_field::kKind, kStarBox);
  if (furthestLevel < record.intAt(level_reward_field::kLevel, 0)) return false;
  if (kind == kPetBox) return true;
  // Without this test an unknown kind, whose value is 0, would open whenever its requirement is 0.
  bool knownKind = kind == kStarBox || kind == kGoldBox || kind == kSilverBox;
  return knownKind && currentValueForKind(kind) >= record.intAt(level_reward_field::kRequired, 0);
}

void CharacterSence::BoxtouchUpInsideAction(engine::PushButton* sender) {
  currentBox = sender->tag();
  const GiftBox* box = findBox(currentBox);
  // The profile is asked again because a box can be collected while the map is open, and its entry
  // stays in the list.
  if (!box || UserManger::shareUserManger()->boxHaveOpen(currentBox)) return;
  // These kinds open their panel whether or not they are ready; it is given the current and
  // required values.
  if (box->kind != kPetBox) {
    openBoxPanel(*box);
    return;
  }
  if (!bringsAPet(box->level)) return;
  if (!boxCanOpen(currentBox)) {
    openBoxPet(currentBox, false);
    return;
  }
  // The callback is set before the movement starts, and the panel waits for "box_3" to complete,
  // so the player sees the box open first.
  box->armature->animation().setMovementEventCallback(
      [this](engine::Armature*, int type, const std::string& movement) {
        if (type == engine::kMovementComplete && movement == "box_3") openBoxPet(currentBox, true);
      });
  box->armature->animation().play("box_3");
}

void CharacterSence::openBoxPanel(const GiftBox& box) {
  UIBoxLayer* panel = UIBoxLayer::create();
  if (!panel) return;
  panel->addMaskLayer(this);
  addChild(panel, kDialogZOrder);
  // The progress is computed at the touch and not taken from the moment the map was built.
  panel->loadBoxInfo(box.index, box.kind, currentValueForKind(box.kind), box.required, box.level);
  panel->loadAppearAniton();
}

void CharacterSence::openBoxPet(int index, bool isOpened) {
  const GiftBox* box = findBox(index);
  // Repeats the checks of the touch handler because this method is public and can be called with
  // any index.
  if (!box || box->kind != kPetBox || !bringsAPet(box->level)) return;
  UINewPetLayer* panel = UINewPetLayer::create();
  if (!panel) return;
  panel->addMaskLayer(this);
  panel->setGameCharacterLayer(this);
  panel->setGuideLevel(box->level);
  panel->boxIndex = index;
  panel->isOpened = isOpened;
  addChild(panel, kDialogZOrder);
  panel->loadAppearAniton();
}

// Plays the opening by joining the armature's name and a language-dependent ending: "box_gold"
// plays "box_gold3" for language type 1 and "box_gold5" otherwise. An index that matches no gold
// or silver box does nothing.
void CharacterSence::boxOpemNotification(int index) {
  const char* ending = LanguageManger::getInstance()->getLanguageType() == 1 ? "3" : "5";
  for (engine::Node* child : getMapContainer()->children()) {
    auto* armature = dynamic_cast<engine::Armature*>(child);
    // Level buttons share this parent and use their level as tag, so the cast keeps them out; the
    // name test below does the same for other armatures.
    if (!armature || armature->tag() != index) continue;
    const std::string& name = armature->armatureName();
    if (name == "box_gold" || name == "box_silver") armature->animation().play(name + ending);
  }
}
