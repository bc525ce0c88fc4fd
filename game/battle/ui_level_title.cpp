// The HUD's layouts, its top-bar buttons, the numbers and the boss clock.

#include "game/battle/ui_level_title.h"

#include "engine/input/notification_center.h"
#include "engine/platform/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/layout_widget.h"
#include "game/ui/modal_layer.h"

namespace {

constexpr const char* kMainLayout = "UI/main.json";
constexpr const char* kEconomyLayout = "UI/economy.json";
constexpr const char* kSkillBuyNotice = "com.qarvo.td.skillBuy";

// Widget tags as set in the layout files; a tag changed there must change here too. The tags of
// the menu, pause, play and speed buttons are fields of the class.
enum Tag {
  kGoldLabel = 25,
  kWaveLabel = 24,
  kTotalLabel = 23,
  kWaveSlash = 16,
  kWaveWord = 17,
  kBossBar = 61,
  kBossClockIcon = 62,
  kBossClockLabel = 63,
  kTaskButton = 8,
  kCrazyCount = 15,
  kCrazyPending = 13,
  kCrazyPlus = 1898,
  kSkillPanel = 2388,
  kEconomyBar = 172,
};

constexpr int kCountdownStart = 10;
constexpr float kJapaneseShift = 50;

std::string localised(const std::string& picture) { return LanguageManger::getInstance()->getImageString(picture); }

template <typename T>
T* findIn(engine::Widget* parent, int tag) {
  return layoutWidget<T>(parent, tag, kMainLayout);
}

// Accepts null, as does showNumber, because a part missing from the layout leaves its pointer null
// and the HUD must keep running.
void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void showNumber(engine::AtlasLabel* label, int value) {
  if (label) label->setString(std::to_string(value));
}

}  // namespace

// The order matters: layouts are loaded, then searched, then wired, as wiring hooks up only the
// buttons found by then. scheduleUpdate starts the per-frame update that fills the economy bar.
bool UILevelTitle::init() {
  if (!BaseLayer::init()) return false;
  mainLayout = modal::loadLayoutInto(*this, kMainLayout);
  economyLayout = modal::loadLayoutInto(*this, kEconomyLayout);
  engine::Vec2 offset = modal::designAreaOffset();
  for (engine::Widget* layout : {mainLayout, economyLayout}) {
    if (layout) layout->setPosition(offset);
  }
  // Without its layouts the HUD still runs the level, showing nothing; the
  // loader has named the missing file.
  if (findLayoutParts()) findSkillParts();
  wireButtons();
  // The count starts from the profile's stock of item 1; crazyLocal counts what this level adds,
  // so it starts at 0.
  crazyShown = UserManger::shareUserManger()->getItemCountByID(1);
  crazyLocal = 0;
  showCrazyCount();
  scheduleUpdate();
  engine::NotificationCenter::instance().addObserver(this, kSkillBuyNotice,
                                                     [this](engine::Ref* sender) { updateNotification(sender); });
  return true;
}

// The observer's callback holds a bare pointer to this HUD, so it must go before the HUD does. The
// corner star file is loaded at the first completed task, hence the flag: a level without one has
// nothing to release.
UILevelTitle::~UILevelTitle() {
  engine::NotificationCenter::instance().removeAllObservers(this);
  engine::UiActions::instance().releaseFile(engine::UiActions::actionFileOf(kEconomyLayout));
  if (cornerStarFileAdded) engine::ArmatureDataManager::instance().removeArmatureFile(kCornerStarFile);
}

// Fills the part pointers and tells whether the skill panel exists, which decides if the skill
// parts are searched at all. The economy bar comes first because it has its own layout and can
// work without the main one.
bool UILevelTitle::findLayoutParts() {
  if (economyLayout) economyBar = findIn<engine::LoadingBar>(economyLayout, kEconomyBar);
  if (!mainLayout) return false;
  engine::Widget* top = mainLayout->findByName("main_up");
  normalPanel = top ? top->findByName("node_normal") : nullptr;
  bossPanel = top ? top->findByName("node_boss") : nullptr;
  if (!top || !normalPanel || !bossPanel) {
    engine::logf("%s: the top bar \"main_up\" with \"node_normal\" and \"node_boss\" is incomplete", kMainLayout);
    return false;
  }
  goldText = findIn<engine::AtlasLabel>(top, kGoldLabel);
  menuButton = findIn<engine::Button>(top, menuTag);
  pauseButton = findIn<engine::Button>(top, pauseTag);
  playButton = findIn<engine::Button>(top, playTag);
  // The wave counter and speed buttons sit in the normal panel, so hiding that panel on a boss
  // level hides them as well, while gold, menu, pause and play stay in the shared top bar.
  waveText = findIn<engine::AtlasLabel>(normalPanel, kWaveLabel);
  totalWavesText = findIn<engine::AtlasLabel>(normalPanel, kTotalLabel);
  speedUpButton = findIn<engine::Button>(normalPanel, speedUpTag);
  speedNormalButton = findIn<engine::Button>(normalPanel, speedNormalTag);
  if (auto* word = findIn<engine::ImageView>(normalPanel, kWaveWord)) {
    word->loadTexture(localised("UI/UI/main/main_bodiren.png"));
  }
  bossBar = findIn<engine::LoadingBar>(bossPanel, kBossBar);
  bossClockText = findIn<engine::AtlasLabel>(bossPanel, kBossClockLabel);
  engine::Widget* energy = mainLayout->findByName("energy");
  crazyCountText = findIn<engine::AtlasLabel>(energy, kCrazyCount);
  crazyPendingText = findIn<engine::Widget>(energy, kCrazyPending);
  crazyPlusMark = findIn<engine::Widget>(energy, kCrazyPlus);
  taskButton = findIn<engine::Button>(mainLayout, kTaskButton);
  skillPanel = findIn<engine::Widget>(mainLayout, kSkillPanel);
  return skillPanel != nullptr;
}

void UILevelTitle::wireButtons() {
  // Passes the widget as sender and the touch-ended type, so a real press gets through the type
  // check and is subject to the sound and the input block.
  auto wire = [this](engine::Button* button, void (UILevelTitle::*handler)(engine::Ref*, int)) {
    if (button) button->addTouchUpInside([this, handler](engine::Widget* sender) { (this->*handler)(sender, kTouchEnded); });
  };
  wire(pauseButton, &UILevelTitle::gamePause);
  wire(playButton, &UILevelTitle::gamePlay);
  wire(speedUpButton, &UILevelTitle::speed2Click);
  wire(speedNormalButton, &UILevelTitle::speed1Click);
  wire(menuButton, &UILevelTitle::menuClick);
  wire(taskButton, &UILevelTitle::taskClick);
  for (engine::Button* skill : skillButtons) wire(skill, &UILevelTitle::skillClick);
  if (speedUpButton) speedUpButton->loadTextures(localised("UI/UI/main/main_speed2.png"), "", "");
  if (speedNormalButton) speedNormalButton->loadTextures(localised("UI/UI/main/main_speed1.png"), "", "");
}

void UILevelTitle::onEnter() {
  BaseLayer::onEnter();
  // In Japanese the wave word is dropped and the two numbers and their slash move right by 50,
  // from x = 100 to 150, say.
  if (!normalPanel || LanguageManger::getInstance()->getLanguageType() != LanguageManger::kJapanese) return;
  for (int tag : {kWaveLabel, kTotalLabel, kWaveSlash}) {
    if (engine::Widget* part = normalPanel->findByTag(tag)) part->setPosition(part->position() + engine::Vec2(kJapaneseShift, 0));
  }
  setShown(normalPanel->findByTag(kWaveWord), false);
}

// ---- buttons ----

bool UILevelTitle::acceptPress(engine::Ref* sender, int type) {
  if (type != kTouchEnded) return false;
  // A null sender means a call from code: it is accepted silently, even while input is blocked. A
  // player's press sounds even when it is then refused.
  if (!sender) return true;
  AudioManger::ShareAudioManger()->playEffect(sound_id::kPress);
  return !(runLayer && runLayer->inputBlocked);
}

// Works on both buttons or neither, so a layout lacking one of the pair never leaves the player
// with none.
void UILevelTitle::swapButtons(engine::Button* hide, engine::Button* show) {
  if (!hide || !show) return;
  hide->setVisible(false);
  hide->setTouchEnabled(false);
  show->setVisible(true);
  show->setTouchEnabled(true);
}

void UILevelTitle::gamePause(engine::Ref* sender, int type) {
  if (!acceptPress(sender, type)) return;
  swapButtons(pauseButton, playButton);
  paused = true;
}

void UILevelTitle::gamePlay(engine::Ref* sender, int type) {
  if (!acceptPress(sender, type)) return;
  swapButtons(playButton, pauseButton);
  paused = false;
}

// The visible button offers the other speed: at factor 2 the one that returns to normal is shown.
void UILevelTitle::speed2Click(engine::Ref* sender, int type) {
  if (!acceptPress(sender, type)) return;
  speedFactor = 2;
  swapButtons(speedUpButton, speedNormalButton);
}

void UILevelTitle::speed1Click(engine::Ref* sender, int type) {
  if (!acceptPress(sender, type)) return;
  speedFactor = 1;
  swapButtons(speedNormalButton, speedUpButton);
}

void UILevelTitle::menuClick(engine::Ref* sender, int type) {
  // The pause below goes with a null sender, so one press makes one sound.
  if (!acceptPress(sender, type) || !runLayer) return;
  // The level waits while its menu is up.
  gamePause(nullptr, kTouchEnded);
  runLayer->loadGameMenu();
}

void UILevelTitle::taskClick(engine::Ref* sender, int type) {
  // The input block is tested again because acceptPress lets a null sender past it; the task
  // dialog must not open then, even from code.
  if (!acceptPress(sender, type) || !runLayer || runLayer->inputBlocked) return;
  runLayer->loadTaskCCs();
}

// ---- numbers ----

void UILevelTitle::updateGold(int gold) { showNumber(goldText, gold); }

void UILevelTitle::updateMonsters(int current, int total) {
  showNumber(waveText, current);
  showNumber(totalWavesText, total);
}

// ---- boss and UFO levels ----

void UILevelTitle::setBossLevel(int seconds) {
  bossTime = seconds;
  // Zero or fewer seconds means no boss: the normal panel shows and the clock stays off.
  bool boss = seconds >= 1;
  setShown(normalPanel, !boss);
  setShown(bossPanel, boss);
  if (!boss) return;
  for (engine::Button* speed : {speedUpButton, speedNormalButton}) {
    if (speed) speed->setEnabled(false);
  }
  countdownMark = kCountdownStart;
  showNumber(bossClockText, seconds);
  // Remembers what the label already says, so the first update does not write it again.
  bossSecondsOnLabel = seconds;
}

void UILevelTitle::setUfoLevel() {
  // A zero boss time keeps the clock off, so updateBossLevelStatus returns true at once and the
  // health bar moves only through updateUFOBloodProgress. Both panels show here, one for the speed
  // buttons and one for the bar, with the wave and clock parts hidden.
  bossTime = 0;
  if (!normalPanel || !bossPanel) return;
  normalPanel->setVisible(true);
  bossPanel->setVisible(true);
  for (int tag : {kWaveSlash, kWaveWord}) setShown(normalPanel->findByTag(tag), false);
  setShown(waveText, false);
  setShown(totalWavesText, false);
  for (int tag : {kBossClockIcon, kBossClockLabel}) setShown(bossPanel->findByTag(tag), false);
  setShown(speedUpButton, true);
  setShown(speedNormalButton, false);
}

bool UILevelTitle::updateBossLevelStatus(float dt) {
  if (bossTime <= 0) return true;
  bossClockElapsed += dt;
  // The cast drops the fraction: of 30 s, 19.5 s elapsed leaves 10 and sounds the first tick, and
  // 29.5 s leaves 0, which ends the clock.
  int remaining = static_cast<int>(static_cast<float>(bossTime) - bossClockElapsed);
  if (remaining <= 0) return true;
  if (remaining == countdownMark) {
    AudioManger::ShareAudioManger()->playEffect(sound_id::kBossTick);
    // Lowering the mark gives one tick per second, although many frames share the same remaining
    // value.
    --countdownMark;
  }
  // The label is rewritten only when the second changes, not every frame.
  if (remaining != bossSecondsOnLabel) {
    showNumber(bossClockText, remaining);
    bossSecondsOnLabel = remaining;
  }
  return false;
}

int UILevelTitle::bossSecondsShown() const {
  if (bossTime <= 0) return -1;
  // Clamped because the elapsed time can pass the limit: 30 s less 31.5 s would give -1, which
  // means no clock.
  return std::max(0, static_cast<int>(static_cast<float>(bossTime) - bossClockElapsed));
}

void UILevelTitle::updateBossBloodProgress(int percent) {
  // Ignored without a boss clock, unlike the UFO version below, which needs only the bar.
  if (bossTime > 0 && bossBar) bossBar->setPercent(static_cast<float>(percent));
}

void UILevelTitle::updateUFOBloodProgress(int percent) {
  if (bossBar) bossBar->setPercent(static_cast<float>(percent));
}
