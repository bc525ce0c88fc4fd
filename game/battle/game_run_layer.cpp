// The battle layer's life: its scene, set-up, touches, dialogs,
// notifications, destruction and the summary it gives for snapshots.

#include "game/battle/game_run_layer.h"

#include "engine/assets/armature_data.h"
#include "engine/core/director.h"
#include "engine/input/notification_center.h"
#include "engine/render/color_layer.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/battle/btn_upgrade.h"
#include "game/battle/monster_born.h"
#include "game/battle/slickball.h"
#include "game/battle/ui_level_title.h"
#include "game/data/user_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/character_sence.h"
#include "game/ui/choose_dialog.h"
#include "game/ui/game_shop_scence.h"
#include "game/ui/touch_type.h"
#include "game/ui/ui_game_menu_layer.h"
#include "game/ui/ui_game_task_layer.h"
#include "game/ui/ui_guide_layer.h"
#include "game/units/j_barrier.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"
#include "game/units/shared_animations.h"
#include "game/units/ufo_entity.h"

int currentLevel = 0;
int levelGold = 0;

namespace {

constexpr const char* kGamePauseNotice = "com.qarvo.td.gamePause";
constexpr const char* kAchievementNotice = "com.qarvo.td.achievementComplete";
constexpr int kTouchPriority = 1;

engine::EventDispatcher& events() { return engine::Director::instance().eventDispatcher(); }

// The first child of `layer` that is a `Panel` (closing or not), or null.
template <typename Panel>
const Panel* childOfType(const GameRunLayer& layer) {
  // The cast is there only to reach children(); whatever is found is handed out as const again.
  for (engine::Node* child : const_cast<GameRunLayer&>(layer).children()) {
    if (auto* panel = dynamic_cast<const Panel*>(child)) return panel;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& GameRunLayer::levelArmatureFiles() {
  // init() registers this list and the destructor removes the same one, so a file added here is
  // covered at both ends.
  static const std::vector<std::string> files = {
      "ccseffect/door/thief/thief.ExportJson",
      "ccseffect/teareffect/tear2.ExportJson",
      "ccseffect/teareffect/tear.ExportJson",
      "ccseffect/rocketeffect/rocket.ExportJson",
      "ccseffect/door/star1/star1.ExportJson",
      "ccseffect/door/star2/star2.ExportJson",
      "ccseffect/door/star3/star3.ExportJson",
      "ccseffect/door/star4/star4.ExportJson",
      "ccseffect/door/star5/star5.ExportJson",
      "ccseffect/door/star6/star6.ExportJson",
      "ccseffect/levelup/lvup.ExportJson",
      "ccseffect/lvup2/lvup2.ExportJson",
      "ccseffect/go/go.ExportJson",
      "ccseffect/ufo/ufo.ExportJson",
      "ccseffect/energy/energy.ExportJson",
      "ccseffect/sleep/sleep.ExportJson",
      "ccseffect/ufo_standby/ufo_standby.ExportJson",
      "ccseffect/fascination/fascination.ExportJson",
      "ccseffect/tang/tang.ExportJson",
      "ccseffect/attack/attack.ExportJson",
      "ccseffect/clear/clear.ExportJson",
  };
  return files;
}

engine::Scene* GameRunLayer::scene(int level) {
  // Set before create(), because init() reads the level from this global and takes no argument. It
  // keeps the new number even when the layer cannot be made.
  currentLevel = level;
  GameRunLayer* layer = GameRunLayer::create();
  if (!layer) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

GameRunLayer::GameRunLayer() = default;

bool GameRunLayer::init() {
  // Nothing below may run without the level's files: the map is already measured before
  // loadConfig() is called. A false here makes scene() answer null.
  if (!BaseLayer::init() || !openLevelFiles()) return false;
  MobManger::doFirstBeginPlayGame();
  MobManger::startLevel(currentLevel);
  propsUsed = earlyCalls = crazyItemsUsed = 0;
  achievementBanner = nullptr;

  UserManger::shareUserManger()->setInGame(true);
  AudioManger::ShareAudioManger()->playBackgroudMusic(AudioManger::kBattleMusic);

  setContentSize({480, 320});

  gameLayer = BaseLayer::create();
  addChild(gameLayer, kZGameLayer);
  levelTitle = UILevelTitle::create();
  levelTitle->setLevel(currentLevel);
  levelTitle->setGameRunLayer(this);
  levelTitle->loadTaskStars(currentLevel);
  addChild(levelTitle);

  touchListener = engine::TouchListener::create();
  touchListener->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
  touchListener->onMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
  touchListener->onEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
  events().addTouchListener(touchListener.get(), kTouchPriority);

  buildCallWaveButton();

  // The field is centred in the view, whatever the size of its map.
  const engine::Size visible = VisibleRect::getVisibleRect().size;
  const engine::Size field = tileMap->contentSize();
  // A 480 by 320 map in a 568 by 320 view starts at (44, 0); a map larger than the view gets a
  // negative origin and overhangs equally on both sides.
  mapOrigin = {(visible.width - field.width) / 2, (visible.height - field.height) / 2};
  for (const std::string& file : levelArmatureFiles()) {
    engine::ArmatureDataManager::instance().addArmatureFile(file);
  }

  loadConfig();

  tileMap->setNearestFilter(true);
  tileMap->setPosition(mapOrigin);

  TaskManger::shareTaskManger()->loadTaskInfo(currentLevel);
  updateMoney();
  updateWave();
  loadAllEnity();
  initBarrier();

  placeDoorMarkers();

  initPath();
  wonLevel = false;
  thievesAlive = 0;
  startTaskStatus = TaskManger::shareTaskManger()->getLevelTaskStatus(currentLevel);
  // The level begins paused and closed to input. These values are set before the tutorial check so
  // that whatever the tutorial changes is not overwritten, and the start animation is loaded only
  // when no tutorial takes over.
  levelTitle->paused = true;
  inputBlocked = true;
  guideActive = false;

  if (!doNewGuideByLevel(currentLevel)) loadGameStartAnimation(0);

  // guideStep starts at 0 in a new layer, so the single life is given only if a call earlier in
  // init() has moved it to 5. This line therefore has to stay after doNewGuideByLevel(). Levels
  // count from 0, so 4 is the fifth.
  lives = (currentLevel == 4 && guideStep == 5) ? 1 : kMaxLives;
  goalSprite.reset();
  lifeBadge = nullptr;
  costLife(0, false);
  dropCount = 0;
  allObstaclesCleared = false;
  gameOver = false;

  TaskManger::shareTaskManger()->setTaskStatusObserver(this);
  scheduleUpdate();

  observeNotifications();
  addKeyListener();
  return true;
}

void GameRunLayer::buildCallWaveButton() {
  engine::NineSliceSprite* background = engine::NineSliceSprite::createWithSpriteFrameName("addmon1.png");
  background->setPreferredSize(background->originalSize());
  callWaveButton = engine::PushButton::create(background);
  callWaveButton->setAdjustBackgroundImage(false);
  callWaveButton->setPreferredSize(background->originalSize());

  callWaveProgress = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("addmon2.png"));
  callWaveProgress->setType(engine::ProgressType::Radial);
  callWaveProgress->setAnchorPoint({0.5f, 0.5f});
  // Read after the button has taken its picture's size, so the radial timer sits on the centre:
  // (20, 20) for a 40 by 40 picture.
  engine::Size size = callWaveButton->contentSize();
  callWaveProgress->setPosition(size.width / 2, size.height / 2);
  callWaveButton->addChild(callWaveProgress);

  // Built once and kept hidden; other code of the layer shows it when a wave can be called.
  callWaveButton->setVisible(false);
  gameLayer->addChild(callWaveButton, kZCallWaveButton);
  callWaveButton->addTarget(engine::PushButton::Event::TouchUpInside,
                            [this](engine::PushButton* sender) { speedUPMonsterBorn(sender); });
}

void GameRunLayer::observeNotifications() {
  auto& center = engine::NotificationCenter::instance();
  // Both callbacks capture `this` and are registered under it, the key by which the destructor
  // takes them off again; without that the centre would call into a destroyed layer.
  center.addObserver(this, kGamePauseNotice, [this](engine::Ref* object) { myNotification(object); });
  center.addObserver(this, kAchievementNotice, [this](engine::Ref* object) { myAchievementComplete(object); });
}

void GameRunLayer::addKeyListener() {
  keyListener = engine::KeyListener::create();
  keyListener->onReleased = [this](engine::KeyCode key) {
    // Back acts on release and takes the same path as a finished touch on the title bar's menu
    // button. It does nothing while input is blocked.
    if (key == engine::KeyCode::Back && !inputBlocked) levelTitle->menuClick(nullptr, kTouchEnded);
  };
  events().addKeyListener(keyListener.get(), this);
}

// Undoes what init() registered outside the layer, then takes the nodes apart. It also runs for a
// layer whose init() failed early, which is why listeners, gameLayer, goalSprite and levelTitle
// are tested before use.
GameRunLayer::~GameRunLayer() {
  // A tutorial left half way (restart, leave) takes its spotlight with it.
  if (UIGuideLayer::clipper && UIGuideLayer::clipper->parent() == this) UIGuideLayer::removeGuide();
  engine::NotificationCenter::instance().removeAllObservers(this);
  if (touchListener) events().removeListener(touchListener.get());
  if (keyListener) events().removeListener(keyListener.get());
  // A restart can initialise the next battle layer before this one is destroyed. By then the
  // observer may be that new layer, and clearing it blindly would cut it off from task updates.
  if (TaskManger::shareTaskManger()->taskStatusObserver() == this) {
    TaskManger::shareTaskManger()->setTaskStatusObserver(nullptr);
  }
  for (const std::string& file : levelArmatureFiles()) {
    engine::ArmatureDataManager::instance().removeArmatureFile(file);
  }
  if (goalSprite) goalSprite->removeFromParent();
  if (gameLayer) {
    gameLayer->removeAllChildren();
    gameLayer->removeFromParent();
  }
  if (levelTitle) levelTitle->removeFromParent();
  removeAllChildren();
  releaseSharedAnimations();
}

// Accepting the touch is what lets its end reach onTouchEnded(). An active tutorial lets taps in
// even while inputBlocked is set, since its lessons wait for them.
bool GameRunLayer::onTouchBegan(engine::Touch& touch) { return guideActive || !inputBlocked; }

void GameRunLayer::didTaskComplete(int index) { levelTitle->updateCompleteStars(index); }

void GameRunLayer::didDialogFinished(int dialogType, int contentId) {
  // Only the shop question is acted on here; the other kinds need nothing from the layer when they
  // finish.
  if (dialogType != dialog_question::kShop) return;
  // The shop opens over the level, which stays paused under it; closing the
  // shop removes only the shop.
  if (GameShopScence* shop = GameShopScence::create()) {
    shop->setOpenMode(GameShopScence::kOverLevel);
    shop->initLoginControl(GameShopScence::kPetsTab);
    addChild(shop, kDialogZOrder);
  }
  levelTitle->gamePause(nullptr, kTouchEnded);
}

// Takes back the pause that addDialogWithTypeAndContent() began, for these two questions only;
// cancelling another kind leaves the level as it is.
void GameRunLayer::didDialogCancel(int dialogType, int contentId) {
  if (dialogType == dialog_question::kRestartLevel || dialogType == dialog_question::kShop) {
    levelTitle->gamePlay(nullptr, kTouchEnded);
  }
}

void GameRunLayer::addDialogWithTypeAndContent(int dialogType, int contentId, std::string text) {
  // The level is paused before the question appears, and the answer returns through
  // didDialogFinished() or didDialogCancel(), as the layer is the dialog's delegate. Unlike
  // showPausingPanel(), this method does not set inputBlocked itself.
  levelTitle->gamePause(nullptr, kTouchEnded);
  ChooseDialog* dialog = ChooseDialog::create();
  if (!dialog) return;
  dialog->addMaskLayer(this);
  dialog->setDelegate(this);
  dialog->setDialogContent(text, dialogType, contentId);
  addChild(dialog, kDialogZOrder);
  dialog->loadAppearAniton();
}

void GameRunLayer::myNotification(engine::Ref* object) {
  if (!inputBlocked) loadGameMenu();
}

void GameRunLayer::delayRemoveAchievement(float dt) {
  if (achievementBanner) achievementBanner->removeFromParent();
  // Cleared with the removal, so a second call finds nothing to remove instead of a stale pointer.
  achievementBanner = nullptr;
}

// While the menu (or any panel that blocks input) is up, a second pause
// opens no second menu.
void GameRunLayer::loadGameMenu() {
  if (inputBlocked) return;
  UIGameMenuLayer* menu = UIGameMenuLayer::create();
  if (!menu) return;
  // The panel is given its layer and joins the tree before its own loading call; loadTaskCCs()
  // keeps the same order.
  showPausingPanel(menu);
  menu->loadGamemenu();
}

void GameRunLayer::loadTaskCCs() {
  UIGameTaskLayer* panel = UIGameTaskLayer::create();
  if (!panel) return;
  showPausingPanel(panel);
  panel->loadTaskInfo(currentLevel);
  panel->loadAppearAniton();
}

// Shared by the pause menu and the task panel. The flag it sets last keeps the Back key, a second
// pause and, outside tutorials, taps away from the level. Nothing here clears it again, so a new
// panel opened this way must see to that when it closes.
void GameRunLayer::showPausingPanel(BaseMaskLayer* panel) {
  panel->setGameRunLayer(this);
  panel->addMaskLayer(this);
  addChild(panel, kDialogZOrder);
  levelTitle->gamePause(nullptr, kTouchEnded);
  inputBlocked = true;
}

// Looks among the layer's children rather than at a stored pointer, so a panel counts as open
// until it is actually removed, closing animation included.
const UIGameTaskLayer* GameRunLayer::openTaskPanel() const { return childOfType<UIGameTaskLayer>(*this); }

bool GameRunLayer::gameMenuOpen() const { return childOfType<UIGameMenuLayer>(*this) != nullptr; }

// Leaves the battle for the character screen; the listeners and observers are let go by the
// destructor once the old scene is released.
void GameRunLayer::menuCloseCallback(engine::Ref* sender) {
  engine::Director::instance().replaceScene(CharacterSence::scene());
}
