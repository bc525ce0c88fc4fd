/*
 * Builds the achievement screen and feeds its two-column table. Setup loads the picture sheet and
 * the layout, splits the achievements into an in-progress and a completed list, and then shows the
 * first tab. currentTab decides which list the table callbacks and the snapshot read, so it has to
 * change before the table reloads. Tab touches only switch lists and never rebuild them. Leaving
 * replaces the scene with the world map, and the destructor drops the picture sheet.
 */
#include "game/ui/game_achievement_sence.h"

#include <algorithm>

#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/ui/layout_loader.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/app/mob_manger.h"
#include "game/data/task_manger.h"
#include "game/ui/character_sence.h"
#include "game/ui/modal_layer.h"
#include "game/ui/panel_parts.h"

namespace {

constexpr const char* kLayout = "UI/achievement.json";
constexpr const char* kSheet = "achievemient/achicon.plist";
constexpr const char* kSheetTexture = "achievemient/achicon.png";

constexpr int kFrameTag = 1432;
constexpr int kBackTag = 1271;
constexpr int kRaisedTag = 1295;
constexpr int kRaisedZ = 4;
constexpr int kPointsTag = 1278;

// The tab images, in the order of tabImages, with their pictures.
constexpr int kInProgressSelected = 0, kInProgressUnselected = 1, kCompletedSelected = 2, kCompletedUnselected = 3;
constexpr int kTabImageTags[] = {1282, 1285, 1288, 1291};
constexpr const char* kTabPictures[] = {
    "UI/UI/achievement/achi_doing01.png", "UI/UI/achievement/achi_doing02.png",
    "UI/UI/achievement/achi_finish01.png", "UI/UI/achievement/achi_finish02.png"};
// Drawing order of the four images for each tab shown, in tabImages order.
// The hidden selected image of the other tab still takes touches, so its
// header stays touchable.
constexpr int kTabZOrders[2][4] = {{3, 0, 2, 1}, {2, 1, 3, 0}};

constexpr engine::Size kTableSize{440, 250};
constexpr engine::Size kCellSize{440, 102};
constexpr engine::Vec2 kTableInset{20, 10};
constexpr int kTableZ = 5;


// Flattens a task entry and its configuration into what a cell shows. Without a configuration, the
// points, keys and picture names keep the defaults of AchievementItem.
AchievementItem itemOf(const TaskInfo& entry, std::string date) {
  AchievementItem item;
  item.id = entry.id;
  item.kind = entry.kind;
  item.shown = entry.shown;
  item.target = entry.target;
  item.completed = entry.completed;
  item.date = std::move(date);
  if (const AchieveInfoConfig* config = entry.achievement()) {
    item.points = config->points;
    item.nameKey = config->nameKey;
    item.iconFrame = config->iconFrame;
    item.descriptionKey = config->descriptionKey;
    item.pictureName = config->pictureName;
  }
  return item;
}

int sequenceOf(const TaskInfo& entry) {
  const AchieveInfoConfig* config = entry.achievement();
  // The search for unfinished achievements starts at 0 and counts up, so -1 never matches and an
  // entry without configuration is never listed as in progress.
  return config ? config->sequence : -1;
}

}  // namespace

engine::Scene* GameAchievementSence::scene(int) {
  engine::Scene* scene = engine::Scene::create();
  if (GameAchievementSence* layer = create()) scene->addChild(layer);
  return scene;
}

GameAchievementSence::~GameAchievementSence() {
  // The frames and their texture sit in separate caches, so each has to be removed.
  engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kSheet);
  engine::TextureCache::instance().removeTextureForKey(kSheetTexture);
}

bool GameAchievementSence::init() {
  if (!BaseLayer::init()) return false;
  initLoginControl();
  return true;
}

// The order matters: loadAchievementInfo() writes the total into the label that loadLayout()
// finds, and loadTabPage() reloads the table from the lists that loadAchievementInfo() fills.
void GameAchievementSence::initLoginControl() {
  MobManger::doFirstEnterAchievement();
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet, kSheetTexture);
  loadLayout();
  // No tab has this number, so the first loadTabPage() does not stop at its same-tab check.
  currentTab = -1;
  loadAchievementInfo();
  loadTabPage(kInProgressTab);
  isClosing = false;
  listenForBackKey();
}

void GameAchievementSence::loadLayout() {
  rootWidget = engine::LayoutLoader::load(kLayout);
  if (!rootWidget) return;
  addChild(rootWidget);
  rootWidget->setTouchEnabled(true);  // nothing behind the screen hears a touch
  engine::Widget* frame = layoutWidget<engine::Widget>(rootWidget, kFrameTag, kLayout);
  panel_parts::wireButton(frame, kBackTag, kLayout, [this] { backClick(); });
  if (engine::Widget* raised = layoutWidget<engine::Widget>(frame, kRaisedTag, kLayout)) {
    raised->setLocalZOrder(kRaisedZ);
  }
  pointsText = layoutWidget<engine::AtlasLabel>(frame, kPointsTag, kLayout);
  for (size_t i = 0; i < tabImages.size(); ++i) {
    panel_parts::showLocalisedImage(frame, kTabImageTags[i], kLayout, kTabPictures[i]);
    tabImages[i] = layoutWidget<engine::ImageView>(frame, kTabImageTags[i], kLayout);
  }
  // The selected images are the tabs' touch targets. A hidden widget takes
  // no touches here, so the other tab's header, whose selected image is
  // hidden, passes a touch on its unselected image to that selected one.
  for (int header : {kInProgressSelected, kCompletedSelected}) {
    engine::ImageView* selected = tabImages[header];
    if (!selected) continue;
    // Relies on the order of tabImages, where each selected image is followed by its unselected
    // one: 0 with 1, and 2 with 3.
    for (engine::ImageView* image : {selected, tabImages[header + 1]}) {
      if (!image) continue;
      image->setTouchEnabled(true);
      // Both images hand over the selected one, so pageClick() has a single widget per tab to
      // compare with.
      image->addTouchUpInside([this, selected](engine::Widget*) { pageClick(selected); });
    }
  }
}

void GameAchievementSence::listenForBackKey() {
  engine::KeyListener* keys = engine::KeyListener::create();
  keys->onReleased = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) backClick();
  };
  engine::Director::instance().eventDispatcher().addKeyListener(keys, this);
}

void GameAchievementSence::loadAchievementInfo() {
  const auto& achievements = TaskManger::shareTaskManger()->achievements();
  // In progress: the first unfinished achievement of sequence 0, then of
  // 1, and so on; each goes in front, so the list ends up reversed.
  inProgressItems.clear();
  // One pass over the list, so an entry counts only if it comes after the pick of the sequence
  // before it. Unfinished entries with sequences 0, 0, 1, 2 give the first 0, then 1 and 2, stored
  // as 2, 1, 0.
  int next = 0;
  for (const auto& entry : achievements) {
    if (entry->completed || sequenceOf(*entry) != next) continue;
    inProgressItems.insert(inProgressItems.begin(), itemOf(*entry, ""));
    next = sequenceOf(*entry) + 1;
  }
  completedItems.clear();
  pointsTotal = 0;
  for (const auto& entry : achievements) {
    if (!entry->completed) continue;
    AchievementItem item = itemOf(*entry, entry->completeTime);
    pointsTotal += item.points;
    completedItems.insert(completedItems.begin(), std::move(item));
  }
  // The sort replaces the order made by the front insertion. std::sort is not stable, so
  // achievements with equal dates may end up in either order.
  std::sort(completedItems.begin(), completedItems.end(), sortByTime);
  if (pointsText) pointsText->setString(std::to_string(pointsTotal));
}

// Compares the dates as text, which follows time only as far as their format sorts that way. The
// comparison must stay strict, because std::sort does not allow equal items to count as less.
bool GameAchievementSence::sortByTime(const AchievementItem& a, const AchievementItem& b) { return a.date < b.date; }

// The tab indexes kTabZOrders, so it must be 0 or 1. The table is made before the same-tab check,
// and the reload at the end therefore has one to work on.
void GameAchievementSence::loadTabPage(int tab) {
  initTableView();
  // A touch on the tab already shown leaves the list as it is, without a reload.
  if (tab == currentTab) return;
  currentTab = tab;
  bool completedShown = tab == kCompletedTab;
  for (size_t i = 0; i < tabImages.size(); ++i) {
    if (tabImages[i]) tabImages[i]->setLocalZOrder(kTabZOrders[tab][i]);
  }
  if (tabImages[kInProgressSelected]) tabImages[kInProgressSelected]->setVisible(!completedShown);
  if (tabImages[kCompletedSelected]) tabImages[kCompletedSelected]->setVisible(completedShown);
  loadPageTableViewInfo();
}

void GameAchievementSence::initTableView() {
  // One table serves both tabs; only the list behind it changes.
  if (itemTable) return;
  itemTable = engine::TableView::create(this, kTableSize);
  itemTable->setDelegate(this);
  engine::Vec2 corner = modal::designAreaOffset();
  itemTable->setPosition(corner.x + kTableInset.x, corner.y + kTableInset.y);
  addChild(itemTable, kTableZ);
}

void GameAchievementSence::loadPageTableViewInfo() { itemTable->reloadData(); }

void GameAchievementSence::pageClick(engine::Widget* image) {
  // Anything but the completed tab's selected image means the in-progress tab.
  loadTabPage(image == tabImages[kCompletedSelected] ? kCompletedTab : kInProgressTab);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kPress);
}

void GameAchievementSence::backClick() {
  // The button and the Back key both end here, so the flag keeps a second press from replacing the
  // scene again.
  if (isClosing) return;
  isClosing = true;
  AudioManger::ShareAudioManger()->playEffect(sound_id::kPanelClose);
  engine::Director::instance().replaceScene(CharacterSence::scene());
}

const std::vector<AchievementItem>& GameAchievementSence::tabItems() const {
  return currentTab == kCompletedTab ? completedItems : inProgressItems;
}

// Rounds up, so 5 achievements need 3 rows and an empty list needs none.
size_t GameAchievementSence::rowCount() const { return (tabItems().size() + 1) / 2; }

// Pairs the list from its end, with the higher position on the left. Of 4 entries, row 0 shows 1
// and 0, and row 1 shows 3 and 2. Of 5, row 0 shows 0 alone, row 1 shows 2 and 1, and row 2 shows
// 4 and 3. An odd entry thus stands alone in the bottom row, and the completed tab reads from the
// latest date down.
GameAchievementSence::RowEntries GameAchievementSence::entriesOfRow(size_t count, size_t row) {
  int r = static_cast<int>(row);
  if (count % 2 == 0) return {2 * r + 1, 2 * r};
  if (r == 0) return {0, -1};
  return {2 * r, 2 * r - 1};
}

engine::Size GameAchievementSence::cellSize(engine::TableView&) { return kCellSize; }

size_t GameAchievementSence::numberOfCells(engine::TableView&) { return rowCount(); }

engine::TableViewCell* GameAchievementSence::cellAtIndex(engine::TableView& table, size_t index) {
  // A used cell is taken again if the table has one; null or a cell of another type leads to a new
  // one.
  auto* cell = dynamic_cast<AchievementItemCell*>(table.dequeueCell());
  if (!cell) cell = AchievementItemCell::create();
  // The engine's table counts its rows from the top; this one stacks them
  // upward, row 0 at the bottom.
  size_t row = rowCount() - 1 - index;
  const std::vector<AchievementItem>& items = tabItems();
  RowEntries entries = entriesOfRow(items.size(), row);
  // The null second entry stands for a row with nothing on the right.
  cell->updataCellInfo(items[entries.left], entries.right < 0 ? nullptr : &items[entries.right]);
  return cell;
}

void GameAchievementSence::writeState(engine::JsonWriter& out) const {
  out.Key("screen");
  out.String("achievements");
  out.Key("tab");
  out.Int(currentTab);
  out.Key("points");
  out.Int(pointsTotal);
  // As they read: from the top row down, left to right.
  out.Key("shown");
  out.StartArray();
  const std::vector<AchievementItem>& items = tabItems();
  // Tests before it decrements, so the unsigned counter ends at row 0 without wrapping, and zero
  // rows skip the loop.
  for (size_t row = rowCount(); row-- > 0;) {
    RowEntries entries = entriesOfRow(items.size(), row);
    for (int position : {entries.left, entries.right}) {
      if (position < 0) continue;
      const AchievementItem& item = items[position];
      out.StartObject();
      out.Key("id");
      out.Int(item.id);
      // Only completed items are given a date when the lists are built.
      if (item.completed) {
        out.Key("date");
        out.String(item.date.c_str());
      }
      out.EndObject();
    }
  }
  out.EndArray();
}
