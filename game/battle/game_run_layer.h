#pragma once
// One level being played: its map, its units, the heads-up display and the
// per-frame loop that spawns monsters, moves projectiles, lets towers fight,
// removes what has died or left and decides when the level is won or lost.
//
// The layer owns every monster, obstacle, tower and projectile of the level.
// Units get the layer as the context of their per-frame operations and call
// back into it for gold, lives, cells and effects.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/state_reporter.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_map.h"
#include "engine/ui/push_button.h"
#include "game/data/config_row.h"
#include "game/data/task_manger.h"
#include "game/units/barrier_grid.h"
#include "game/units/monster_grid.h"
#include "game/ui/base_layer.h"
#include "game/ui/dialog_delegate.h"

namespace engine {
class Armature;
class ColorLayer;
}  // namespace engine

class UILevelTitle;
class UIGameTaskLayer;
class BaseMaskLayer;
class JEnity;
class JBarrier;
class JTower;
class JBullet;
class UFOEntity;
class monsterBorn;
class btnUpgrade;
class GuideCard;
class slickball;

// The level being played, numbered from 0; set by GameRunLayer::scene.
extern int currentLevel;
// The player's gold in the running level.
extern int levelGold;

class GameRunLayer : public BaseLayer, public TaskStatusObserver, public DialogDelegate {
 public:
  // Monster directions along the path.
  static constexpr int kUp = 0, kLeft = 1, kDown = 2, kRight = 3;
  // What getSpirteDirctionByPos answers besides a direction.
  static constexpr int kAtExit = -1, kNoTurn = -2;
  static constexpr int kMaxLives = 10;

  // z-orders inside gameLayer.
  static constexpr int kZMap = 1;
  static constexpr int kZBuildCursor = 750;
  static constexpr int kZDepthBase = 1000;
  static constexpr int kZDropBase = 1100;
  static constexpr int kZUfo = 1480;
  static constexpr int kZDoorMarker = 1600;
  static constexpr int kZCallWaveButton = 1700;
  static constexpr int kZGoldLabel = 2100;
  static constexpr int kZBullet = 2500;
  static constexpr int kZLifeBadge = 4000;
  static constexpr int kZBuildButtons = 4500;
  static constexpr int kZEffects = 6000;
  // z-orders inside the layer itself.
  static constexpr int kZGameLayer = -1;
  static constexpr int kZGuideBuildButtons = 7000;

  // Two timed summon groups started by monster skills.
  struct SummonGroup {
    int monsterId = 0;
    int direction = 0;
    int hpPercent = 0;  // in 1/10000
    int remaining = 0;
    int interval = 0;  // seconds
    float timer = 0;
    engine::Vec2 position;
  };

  // Sets currentLevel and builds the battle scene; null when the level
  // cannot be played (no row in the level table, or a map that cannot be
  // read), which has been logged.
  static engine::Scene* scene(int level);
  static GameRunLayer* create() { return engine::makeAutoreleased<GameRunLayer>(); }
  // Both out of line: the unit lists need the units' full types.
  GameRunLayer();
  ~GameRunLayer() override;

  bool init() override;
  void loadConfig();
  void update(float dt) override;

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch) {}
  void onTouchEnded(engine::Touch& touch);

  // TaskStatusObserver and DialogDelegate.
  void didTaskComplete(int index) override;
  void didDialogFinished(int dialogType, int contentId) override;
  void didDialogCancel(int dialogType, int contentId) override;

  // Map, paths and placement grid.
  void initPath();
  int getSpirteDirctionByPos(JEnity* monster);
  engine::Vec2 tilePosFromLocation(engine::Vec2 field) const;
  engine::Vec2 tmapPointToLocPoint(engine::Vec2 mapCell) const;
  void initBarrier();
  // One cell in points: half the map's stored tile width.
  float cellSize() const;
  // The depth (z) of a tower or the goal standing at this screen position.
  int depthOfCellAt(engine::Vec2 screen) const;
  // The depth of a monster from its sprite.
  static int depthOfMonster(const JEnity* monster);

  // Waves.
  void loadAllEnity();
  void loadSpirte(float dt);
  void speedUPMonsterBorn(engine::PushButton* sender);
  void updateWave();
  std::string getMonsertName(int id);
  void delayRemoveLastWave(float dt);
  void loadBornEnityNow();

  // Gold, lives, drops and loot.
  void addMoney(int amount, engine::Vec2 where);
  void costMoney(int amount);
  static bool isEnoughMoney(int amount);
  void updateMoney();
  void costLife(int count, bool hit);
  void checkMonsterDeadLoot(JEnity* monster);
  // The rewards of a destroyed obstacle: its drops at `where`, the hidden
  // tower of its map cell (true when one appeared), and the level's
  // obstacle task judged again.
  void checkBairrerDeadDropItem(JBarrier* barrier, engine::Vec2 where);
  bool checkBairrerDeadCreatTower(int type, engine::Vec2 cell);
  void checkBarrierLimitClear();
  // Only kind 1 (an energy orb) exists; `item` is not used.
  void crateDropItem(int kind, int item, engine::Vec2 where);
  void dropItemPress(engine::PushButton* drop);
  // The free towers of assembly `id` around a map cell.
  void creatAssemblyConfigTower(int id, engine::Vec2 cell);
  // The member of an assembly a draw picks by the assembly's weights.
  static int pickAssemblyMember(int id);

  // Touch hit tests, each in the coordinates its argument names.
  bool isTower(engine::Vec2 field);
  bool isBarrier(engine::Vec2 gridCell);
  bool isMonster(engine::Vec2 screen);
  bool isMoqianqian(engine::Vec2 screen);
  bool isSlickBall(engine::Vec2 field);
  bool isPath(engine::Vec2 gridCell);
  bool isNone(engine::Vec2 screen);
  void forbidenAniamaton(engine::Vec2 screen);

  // Building. creatTower answers true when nothing was built (gold short
  // or an unknown kind), false when the tower stands.
  bool creatTower(int kind, engine::Vec2 position, bool pay, bool assembly);
  void creatTowerAction(engine::PushButton* sender);
  // Opens the build menu over a grid cell.
  void openBuildMenu(engine::Vec2 gridCell);
  // Where the first build button of a row of `count` goes for a cursor at `cursor`.
  float buildMenuFirstX(engine::Vec2 cursor, int count) const;
  float buildMenuRowY(engine::Vec2 cursor) const;
  // Build price of a tower kind or an assembly id.
  static int buildPriceOf(int kind);
  // A locked kind asks the shop question instead of building.
  static bool isLockedKind(int kind);
  static std::string getTowerName(int kind);
  void setCreatTowerDisvisible();
  void destroyCreatButton(btnUpgrade* button);
  void destroyAllUpgrade();
  void setSlikcBallDisvisible();
  void addBullet(JBullet* bullet);

  // The player's props, fired by the HUD's skill buttons (0 attack boost,
  // 1 lives, 2 damage to every monster, 3 a thief), and which of them this
  // level opens.
  void propUsePress(int prop);
  void loadPropsMenu();
  void doPowerAdd();
  void doBloodAdd();
  void doAlldamage();
  void doCallThief();
  // The skill tutorial: highlights the prop button this level and wave
  // teach, ends every cool-down and makes its next use free.
  void doSkillGuide();

  // Monster skills: charm the towers in a circle, summon monsters, split a
  // dead monster into smaller ones, explode.
  void dofascinatorSkill(engine::Vec2 centre, int radius);
  void doCancelfascinatorSkill();
  void doCallSkill(engine::Vec2 position, JEnity* caller, int summonId, engine::Vec2 cell);
  void doSplitSkill(engine::Vec2 position, int direction, int monsterId, int percent, int count);
  void loadSkillCallMonster(engine::Vec2 position, int direction, int percent, int id);
  void doBoomSkill(engine::Vec2 centre, int radius, int damage, JEnity* self);
  void addBallBoomAnimation(engine::Vec2 position);

  // Gift balls.
  void creatSlickball(int id, engine::Vec2 position);
  void removeSlickball(slickball* ball);

  // The UFO's cycle: created over door 1, moved at some wave boundaries.
  void lodaUFO(int kind);
  // Whether the UFO moves at the boundary before wave `waveIndex` (0-based).
  bool checkUFOSkill(int waveIndex);
  // A move: the energy drop by its chance, then the rise.
  void moveUFO();
  void doUFOriseAndFall(bool rise);
  void ufoccsSAnimaton(engine::Armature* armature, int movementType, const std::string& movementId);
  void UFOskillOpen();
  void ufoSkillOpenFinish();
  void doUFOshakeScreen(float dt);
  void doUFOfailComplete(float dt);

  // Thieves and the star ring that shines while one is alive.
  void loadThief(float dt);
  void doorDropAnimationEvent(engine::Armature* armature, int movementType, const std::string& movementId);
  void starShineAnimationEvent(engine::Armature* star, int movementType, const std::string& movementId);
  // Where the ring's 36 stars stand on a screen of this visible size.
  static std::vector<engine::Vec2> starRingPositions(engine::Size visible);

  // Tutorials and the end of the level.
  bool doNewGuideByLevel(int level);
  void doTeachGuide(float delay);
  // doTeachGuide after `delay` seconds.
  void willdoTeachGuide(float delay);
  // The tutorials' cards: the teaching card of the current step, the
  // new prop and the new pet of `level`.
  void doPropGuide(int level);
  void doPetGuide(int level);
  // The first tutorial's highlights: the cell to build on, then the rectangle
  // kept in guideRect (UIGuideLayer draws them).
  void loadGuildeCreat();
  void loadGuideUpgrade();
  // Takes the spotlight away and lets taps land anywhere again.
  void endGuideHighlight();
  // The same, and play goes on: the lesson of this step is learnt.
  void endGuideStep();
  // The first level's last lesson is learnt: its tutorial is not shown again.
  void finishFirstTutorial();
  // The tutorial card shown over the battle (not one on its way out), if any.
  const GuideCard* openGuideCard() const;
  // Where the next tutorial tap must land (screen points), if one is awaited.
  std::optional<engine::Rect> guideTarget() const;
  // The level ends once: the first caller (last wave, last life, boss clock,
  // UFO) decides the result.
  void noticationGameRunFinshed(bool won);
  void loadSuccessCCs();
  void loadFailCCs();
  void showAllClearAniamtion();
  void allClearFinish(engine::Armature* armature, int movementType, const std::string& movementId);

  // Start animation.
  void loadGameStartAnimation(float dt);
  void willloadGameStartAnimation(float delay);
  void delayReleaseGoArmature(float dt);

  // Menus and dialogs.
  void myNotification(engine::Ref* object);
  void myAchievementComplete(engine::Ref* object) {}
  void loadGameMenu();
  // Opens the level's task panel and pauses the level under it.
  void loadTaskCCs();
  // The task panel over the level (closing or not), or null.
  const UIGameTaskLayer* openTaskPanel() const;
  // Whether the pause menu is over the level (closing or not).
  bool gameMenuOpen() const;
  void closeGameMenu() {}
  void menuCloseCallback(engine::Ref* sender);
  using BaseLayer::addDialogWithTypeAndContent;
  void addDialogWithTypeAndContent(int dialogType, int contentId, std::string text);
  void delayRemoveAchievement(float dt);

  // Door markers for doors 1 to 4, in order.
  const std::vector<engine::Sprite*>& doorMarkerSprites() const { return doorMarkers; }

  // The host's `dump`.
  void writeState(engine::JsonWriter& out) const override;

  // The skeletal animation files the level registers and releases.
  static const std::vector<std::string>& levelArmatureFiles();

  UILevelTitle* levelTitle = nullptr;
  int totalWaves = 0;
  int currentWave = 0;
  std::vector<int> buildKinds;
  std::map<int, int> pathTable;
  engine::Vec2 mapOrigin;
  engine::RefPtr<engine::TileMap> tileMap;
  std::vector<engine::RefPtr<JBarrier>> barriers;
  // `barriers` by where they stand.
  BarrierGrid barrierGrid;
  // In the order they entered the field.
  std::vector<engine::RefPtr<JEnity>> monsters;
  // `monsters` by where they stand, open while the projectiles and the
  // towers act, when no monster walks.
  MonsterGrid monsterGrid;
  std::vector<engine::RefPtr<JTower>> towers;
  engine::PushButton* callWaveButton = nullptr;
  engine::ProgressTimer* callWaveProgress = nullptr;
  engine::RefPtr<engine::TouchListener> touchListener;
  float spawnTimer = 0;
  engine::RefPtr<engine::Sprite> buildCursor;
  std::vector<engine::RefPtr<monsterBorn>> spawnQueue;
  std::vector<engine::RefPtr<JBullet>> bullets;
  std::vector<btnUpgrade*> buildButtons;
  std::vector<engine::RefPtr<slickball>> slickballs;
  engine::RefPtr<engine::Sprite> goalSprite;
  engine::Sprite* lifeBadge = nullptr;
  int lives = kMaxLives;
  bool allObstaclesCleared = false;
  engine::Armature* goArmature = nullptr;
  engine::Vec2 goalPosition;
  int bossTime = -1;
  BaseLayer* gameLayer = nullptr;
  bool gameOver = false;
  engine::Vec2 spawnPoint;
  float elapsed = 0;
  bool inputBlocked = false;
  int startTaskStatus = 0;
  bool wonLevel = false;
  int goalStyle = 0;
  int goalFlipped = 0;
  int dropCount = 0;
  engine::Node* lastWaveBanner = nullptr;
  int thievesAlive = 0;
  int guideStep = 0;
  engine::Rect guideRect, guideRectSaved;
  bool guideActive = false;
  SummonGroup summonA, summonB;
  // Null on other levels; kept after its death so its end can be reported.
  engine::RefPtr<UFOEntity> ufo;
  // Where the UFO is in its move.
  enum class UfoPhase { Resting, Rising, Flying, Falling };
  UfoPhase ufoPhase = UfoPhase::Resting;
  int ufoKind = 0;
  int ufoDoor = 0, lastUfoSkillWave = 0, ufoSkillGap = 0, ufoSkillChance = 0, ufoCharmRadius = 0,
      ufoCharmDuration = 0, ufoDropChance = 0;
  bool charmActive = false;
  float charmTimer = 0;
  int propsUsed = 0, earlyCalls = 0, crazyItemsUsed = 0;
  engine::Node* achievementBanner = nullptr;
  // Orbs waiting to be collected; they belong to gameLayer.
  std::vector<engine::PushButton*> dropItems;

 private:
  void buildCallWaveButton();
  void placeDoorMarkers();
  void addBackground(int backgroundIndex);
  // Loads the tables the battle reads and the level's map, and answers
  // whether the level can be played; logs why when it cannot.
  bool openLevelFiles();
  // Puts the map opened by openLevelFiles on the field.
  void loadTileMap();
  void addBuildCursor();
  void placeStartingThings(const ConfigRow& placements);
  // The centre of door "start<door>" on screen; (0, 0) + mapOrigin when the
  // map has no such door.
  engine::Vec2 doorCentre(int door) const;
  // The direction a monster entering at a door sets off in (its "next").
  int doorDirection(int door) const;
  engine::MapObject logicObject(const std::string& name) const;
  void addKeyListener();
  void observeNotifications();
  // Puts a panel over the level, which waits under it until the panel
  // hands it back.
  void showPausingPanel(BaseMaskLayer* panel);

  // The lives prop's drop flying from the screen's centre to the counter.
  void flyTearToLives();
  // A skeletal effect in gameLayer over everything, gone when it completes.
  void playEffectOnce(const std::string& armatureName, const std::string& movement, engine::Vec2 where);
  // The end of the UFO's flight: the fall onto the new door.
  void landUFO();

  // The main loop's steps, in the order update() runs them.
  void refreshTowerMenus();
  void updateSlickballs();
  void advanceSummonGroups(float scaledDt);
  void advanceSummonGroup(SummonGroup& group, float scaledDt);
  void advanceCharm(float scaledDt);
  void checkBossClock(float dt);
  void handleThiefRequest();
  void advanceSpawning(float dt, float scaledDt);
  void stepBullets(float dt, int speedFactor);
  void stepMonsters(float dt, int speedFactor);
  void stepTowers(float dt, int speedFactor);
  void removeFinishedBullets();
  void removeDeadMonsters();
  void stepBarriers(float dt, int speedFactor);
  void refreshBuildPrices();
  void checkFirstTutorialStep();
  void checkWin();

  // Closes the build menu and the gift balls' buttons.
  void hideMenus();
  // The goal character and its lives counter, redrawn for `lives`.
  void removeGoal();
  void buildGoal(bool hit);
  void buildLifeBadge();
  // Runs the tutorial hooks of a tower whose menu a tap just opened.
  void highlightOpenedTowerMenu(JTower* tower);
  void addBuildButton(int kind, int index, engine::Vec2 cursor, float firstX, float rowY);

  // Puts a new monster on the field (its sprite into gameLayer) and into
  // `monsters`, giving it the next spawn number.
  void enterMonster(JEnity* monster);
  // Takes a monster out of the field; it is dead from then on, so aims at
  // it let go, and `monsters` lets go of it once the caller erases it.
  void discardMonster(JEnity* monster);
  // The won level's records: tasks, stars, the next level, the ten-lives entry.
  void recordWin();
  void showCallWaveButtonForNextWave();
  void showLastWaveBanner();

  engine::ColorLayer* startDimmer = nullptr;
  engine::RefPtr<engine::KeyListener> keyListener;
  std::vector<engine::Sprite*> doorMarkers;  // for doors 1 to 4, in order
  int monstersEntered = 0;
  // The lists the towers see this frame, refilled before they act.
  std::vector<JEnity*> monsterSnapshot;
  std::vector<JBarrier*> barrierSnapshot;
};
