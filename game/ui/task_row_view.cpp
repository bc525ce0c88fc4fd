/*
 * Turns one task record into the widgets of a row. A caller gets the record from taskRowOf and
 * passes it to fill, which finds the row and its first picture, sets the pictures, then adds the
 * badge and description and writes the reward. The frames come from the shared sprite frame cache,
 * so the sheet behind a frame is loaded before the frame is shown.
 */
#include "game/ui/task_row_view.h"

#include "engine/assets/sprite_frame.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/image_view.h"
#include "game/app/game_loading_scence.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/ui/layout_widget.h"

namespace task_row {

namespace {

// Text a task record holds where it has no picture or badge; it is compared as a string, not as a
// number.
constexpr const char* kNone = "-1";
constexpr const char* kTaskSheet = "UI/task/task";
constexpr int kTowerKinds = 10;

// Second pictures standing on the ground are drawn lower, the third task's most.
constexpr float kStandDrop = 20, kThirdStandDrop = 60;
const engine::Vec2 kBadgeOffset{15, -10};
constexpr float kDescriptionDrop = 65;
constexpr float kDescriptionWidth = 80;
constexpr float kDescriptionFontSize = 10;

// A task may show a pet ("inkfish_1_stand1.png"); outside a battle its sheet
// is not loaded, so the pet's own sheet is loaded on demand.
void loadSheetOfFrame(const std::string& frame) {
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  if (cache.hasSpriteFrame(frame)) return;
  for (int kind = 1; kind <= kTowerKinds; ++kind) {
    std::string pet = GameLoadingScence::getTowerName(kind);
    // The underscore belongs to the match: without it, a pet whose name begins another pet's name
    // would also match that one's frames. A frame that fits no pet loads nothing here.
    if (frame.rfind(pet + "_", 0) == 0) {
      cache.addSpriteFramesWithFile("Towers/" + pet + ".plist", "Towers/" + pet + ".png");
      return;
    }
  }
}

template <typename T>
T* findPart(engine::Widget& parent, const std::string& layout, int tag) {
  return layoutWidget<T>(&parent, tag, layout.c_str());
}

void showPicture(engine::ImageView& picture, const std::string& frame) {
  loadSheetOfFrame(frame);
  picture.loadTexture(frame, engine::ImageSource::Frame);
}

}  // namespace

// Two lookups: entry `index` of the level's task id list, then the task record with that id.
ConfigRow taskRowOf(int level, int index) {
  int taskId = ConfigRow::find(levelConfig, level).rowAt(level_field::kTaskIds).intAt(index);
  return ConfigRow::find(taskConfig, taskId);
}

void loadTaskPictures() {
  std::string plist = std::string(kTaskSheet) + ".plist";
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  if (!cache.isSheetLoaded(plist)) cache.addSpriteFramesWithFile(plist, std::string(kTaskSheet) + ".png");
}

// Gives an empty Made when the row or its first picture is missing, so callers must check
// `description` for null. Meant to run once per loaded layout: a second call would add another
// label and badge and lower a standing picture again.
Made fill(engine::Widget& root, const std::string& layout, const Tags& tags, int index, const ConfigRow& task) {
  Made made;
  auto* row = findPart<engine::Widget>(root, layout, tags.row);
  auto* first = row ? findPart<engine::ImageView>(*row, layout, tags.firstPicture) : nullptr;
  if (!first) return made;
  // Must come before showPicture, whose own loading covers only pet sheets.
  loadTaskPictures();

  std::string firstFrame = task.stringAt(task_field::kFirstPicture);
  if (firstFrame != kNone) showPicture(*first, firstFrame);

  std::string secondFrame = task.stringAt(task_field::kSecondPicture);
  if (auto* second = findPart<engine::ImageView>(*first, layout, tags.secondPicture); second && secondFrame != kNone) {
    showPicture(*second, secondFrame);
    second->setVisible(true);
    if (secondFrame.find("stand") != std::string::npos) {
      // The drop is relative to the layout's position: 20 for indexes 0 and 1, 60 for index 2.
      float drop = index == 2 ? kThirdStandDrop : kStandDrop;
      second->setPosition(second->position() - engine::Vec2(0, drop));
    }
  }

  std::string badgeFrame = task.stringAt(task_field::kBadge);
  if (badgeFrame != kNone && first->parent()) {
    made.badge = engine::Sprite::createWithSpriteFrameName(badgeFrame);
    // The badge becomes a sibling of the first picture, so both share one coordinate space: a
    // picture at (100, 50) puts the badge at (115, 40).
    made.badge->setPosition(first->position() + kBadgeOffset);
    first->parent()->addChild(made.badge);
  }

  made.description =
      engine::Label::create(LanguageManger::getInstance()->getString(task.stringAt(task_field::kDescription)), "Arial",
                            kDescriptionFontSize, {kDescriptionWidth, 0}, engine::TextHAlign::Center);
  made.description->setTextColor({255, 255, 255});
  // The label is added to the row but placed by the first picture's position, which fits as long
  // as that picture is a direct child of the row.
  made.description->setPosition(first->position() - engine::Vec2(0, kDescriptionDrop));
  row->addChild(made.description);

  if (auto* reward = findPart<engine::AtlasLabel>(*row, layout, tags.reward)) {
    reward->setString(std::to_string(task.rowAt(task_field::kReward).intAt(task_field::kRewardDiamonds, 0)));
  }
  return made;
}

}  // namespace task_row
