// The level's static content, read from its row of level.dat and its map:
// background, map, build cursor, pre-placed towers and gift balls, door
// markers, and the start animation that releases the level.

#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/platform/log.h"
#include "engine/render/armature.h"
#include "engine/render/color_layer.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/touch_type.h"

namespace {

constexpr int kDoorCount = 4;
// 153 of 255, which is 60 percent opaque.
constexpr uint8_t kStartDimmerAlpha = 153;

// An index outside the table falls to the lab picture, so a bad value in the level row still gives
// a background.
const char* backgroundFile(int index) {
  switch (index) {
    case 0: return "map/street_bg.jpg";
    case 1: return "map/snow_bg.jpg";
    case 2: return "map/base_bg.jpg";
    default: return "map/lab_bg.jpg";
  }
}

}  // namespace

// Checks all that loadConfig() relies on before anything is built: the tables, the level's row and
// a readable map. On success tileMap stays set for loadConfig() to add to the scene; on false the
// level must not go on.
bool GameRunLayer::openLevelFiles() {
  // The world map loads the level table; a level opened straight from the
  // command line loads it here.
  if (levelConfig.IsNull()) loadWorldMapConfigs();
  if (monsterConfig.IsNull()) loadBattleConfigs();
  // Without its row a level has no waves and would count as won at once.
  if (!ConfigRow::has(levelConfig, currentLevel) || !ConfigRow::find(levelConfig, currentLevel).exists()) {
    engine::logf("level %d does not start: config/level.dat has no row for it", currentLevel);
    return false;
  }
  const std::string mapFile = "map/" + std::to_string(currentLevel) + ".tmx";
  tileMap = engine::TileMap::create(mapFile);
  const engine::Size cell = tileMap->tileSize(), tiles = tileMap->mapSize();
  // An unreadable map shows up as zero sizes. They must be stopped here because initPath() and
  // tilePosFromLocation() divide by the cell size.
  if (cell.width <= 0 || cell.height <= 0 || tiles.width <= 0 || tiles.height <= 0) {
    engine::logf("level %d does not start: its map %s cannot be read", currentLevel, mapFile.c_str());
    tileMap.reset();
    return false;
  }
  return true;
}

// Needs openLevelFiles() to have returned true, since it uses the level's row and tileMap without
// checking them again. The background and map join the scene before the starting towers and gift
// balls, and the props menu is filled last.
void GameRunLayer::loadConfig() {
  // Cleared first, because boss and plain levels never assign it and placeDoorMarkers() takes any
  // value but 0 as a request for a UFO.
  ufoKind = 0;
  levelGold = 0;

  ConfigRow row = ConfigRow::find(levelConfig, currentLevel);
  totalWaves = row.intAt(level_field::kWaveCount, 0);
  levelGold = row.intAt(level_field::kGold, 0);
  UserManger::shareUserManger()->initlocationMoneyAndCrazyItem(levelGold, 0);
  goalStyle = row.intAt(level_field::kGoalStyle, 0);
  goalFlipped = row.intAt(level_field::kGoalFlipped, 0);

  int levelType = row.intAt(level_field::kType, 0);
  // The type splits three ways. A boss level gives its seconds to both the title bar and bossTime.
  // Any other level sets bossTime to -1, which keeps checkBossClock() from declaring a loss. A
  // type that is neither boss nor plain also serves as the UFO kind itself.
  if (levelType == level_type::kBoss) {
    levelTitle->setBossLevel(row.intAt(level_field::kBossSeconds, 0));
    bossTime = row.intAt(level_field::kBossSeconds, 0);
    MobManger::doFirstEnterBossLevel();
  } else {
    bossTime = -1;
    if (levelType != level_type::kPlain) {
      levelTitle->setUfoLevel();
      ufoKind = levelType;
    }
  }

  addBackground(row.intAt(level_field::kBackground, 0));
  loadTileMap();
  addBuildCursor();

  buildKinds.clear();
  ConfigRow kinds = row.rowAt(level_field::kBuildKinds);
  for (int i = 0; i < kinds.size(); ++i) buildKinds.push_back(kinds.intAt(i, 0));
  currentWave = 0;

  placeStartingThings(row.rowAt(level_field::kPlacements));
  loadPropsMenu();
}

void GameRunLayer::addBackground(int backgroundIndex) {
  engine::Sprite* background = engine::Sprite::create(backgroundFile(backgroundIndex));
  background->setAnchorPoint({0.5f, 0.5f});
  background->setPosition(VisibleRect::center());
  gameLayer->addChild(background);
}

void GameRunLayer::loadTileMap() {
  gameLayer->addChild(tileMap.get(), kZMap);
}

void GameRunLayer::addBuildCursor() {
  buildCursor = engine::Sprite::createWithSpriteFrameName("build.png");
  buildCursor->setAnchorPoint({0.5f, 0.5f});
  buildCursor->setVisible(false);
  // One slow beat, then faster beats for ever.
  engine::Sprite* cursor = buildCursor.get();
  // The endless repeat is started from a callback because an action that never ends cannot be a
  // step of a sequence. The first beat lasts 1.6 seconds, the later ones 1 second each. The
  // callback holds a plain pointer: the sprite owns the action, so it outlives it, and a counted
  // reference would make the two keep each other alive.
  buildCursor->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0.8f, 1.0f), engine::ScaleTo::create(0.8f, 0.8f),
       engine::CallFunc::create([cursor] {
         cursor->runAction(engine::RepeatForever::create(engine::Sequence::create(
             {engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 0.8f)})));
       })}));
  gameLayer->addChild(buildCursor.get(), kZBuildCursor);
}

// The id alone decides what an entry becomes: from kFirstGiftBallId upwards a gift ball, below it
// a tower.
void GameRunLayer::placeStartingThings(const ConfigRow& placements) {
  for (int i = 0; i < placements.size(); ++i) {
    ConfigRow entry = placements.rowAt(i);
    int id = entry.intAt(placement_field::kId, 0);
    // The table counts rows from the top, while the screen counts upwards. With 40-point cells and
    // a map 8 rows high, column 3 and row 4 give x = 4 * 40 - 20 = 140 and y = (8 - 4) * 40 - 20 =
    // 140, plus mapOrigin.
    engine::Vec2 position = tmapPointToLocPoint({static_cast<float>(entry.intAt(placement_field::kColumn, 0)),
                                                 static_cast<float>(entry.intAt(placement_field::kRow, 0))});
    if (id >= table_ids::kFirstGiftBallId) {
      creatSlickball(id, position);
    } else {
      creatTower(id, position, false, false);
    }
  }
  // One sound for the whole batch, and none when nothing was placed.
  if (placements.size() > 0) AudioManger::ShareAudioManger()->playEffect(sound_id::kBuild);
}

engine::MapObject GameRunLayer::logicObject(const std::string& name) const {
  return tileMap->object("logic", name);
}

// Reads the same "next" property that initPath() stores for path cells, so doors and corners share
// one set of direction numbers. Text that does not begin with a number reads as 0.
int GameRunLayer::doorDirection(int door) const {
  return std::atoi(logicObject("start" + std::to_string(door)).property("next").c_str());
}

// The map object holds a corner and a size, so half the size is added: x = 80 with width 40 gives
// 100, before mapOrigin shifts it onto the screen.
engine::Vec2 GameRunLayer::doorCentre(int door) const {
  engine::MapObject start = logicObject("start" + std::to_string(door));
  return engine::Vec2(start.x + start.width / 2, start.y + start.height / 2) + mapOrigin;
}

// spawnPoint serves as the loop's working value, so afterwards it holds the centre of the last
// door, not the first.
void GameRunLayer::placeDoorMarkers() {
  doorMarkers.clear();
  for (int door = 1; door <= kDoorCount; ++door) {
    spawnPoint = doorCentre(door);
    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("beginicon.png");
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setPosition(spawnPoint);
    gameLayer->addChild(marker, kZDoorMarker);
    // Two half turns of 5 seconds each end where they began, so the repeat shows no jump.
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(5, 180), engine::RotateTo::create(5, 360)})));
    // A door the map does not have reads as an empty object at (0, 0).
    if (spawnPoint - mapOrigin == engine::Vec2(0, 0)) marker->setVisible(false);
    // Hidden markers are stored as well, which keeps the index equal to the door number minus one.
    doorMarkers.push_back(marker);
    // Must stay inside the loop: at this point spawnPoint still holds the first door's centre, and
    // the next turn overwrites it.
    if (door == 1 && ufoKind != 0) lodaUFO(ufoKind);
  }
}

// Dims the screen and plays the count-down; the level itself is released by
// delayReleaseGoArmature(), which both the normal end and the fallback schedule. The dt argument
// is unused and only fits the scheduler's call, so the tutorial code can pass 0.
void GameRunLayer::loadGameStartAnimation(float dt) {
  startDimmer = engine::ColorLayer::create({0, 0, 0, kStartDimmerAlpha});
  startDimmer->setPosition(VisibleRect::leftBottom());
  levelTitle->addChild(startDimmer);

  goArmature = engine::Armature::create("go");
  goArmature->setPosition(VisibleRect::center());
  levelTitle->addChild(goArmature);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kCountdown);
  goArmature->animation().setMovementEventCallback(
      [this](engine::Armature*, int type, const std::string&) {
        if (type == engine::kMovementComplete) {
          // Scheduled rather than called, so that the armature is removed after its own event
          // callback has returned.
          scheduleOnce([this](float t) { delayReleaseGoArmature(t); }, 0.1f, "delayReleaseGoArmature");
        }
      });
  // Without its animation file the count-down cannot end by itself, so the
  // level starts as if it had.
  if (goArmature->isEmpty() || !goArmature->animation().play("go")) {
    scheduleOnce([this](float t) { delayReleaseGoArmature(t); }, 0.1f, "delayReleaseGoArmature");
  }
}

void GameRunLayer::willloadGameStartAnimation(float delay) {
  scheduleOnce([this](float t) { loadGameStartAnimation(t); }, delay, "loadGameStartAnimation");
}

// Clearing paused lets update() get past its early return, so spawning, monsters and towers begin
// to move. Both nodes are checked and then set to null, so a second call, or one without a
// count-down, finds nothing to remove.
void GameRunLayer::delayReleaseGoArmature(float dt) {
  AudioManger::ShareAudioManger()->playEffect(sound_id::kGo);
  levelTitle->paused = false;
  inputBlocked = false;
  if (goArmature) {
    goArmature->animation().stop();
    goArmature->removeFromParent();
    goArmature = nullptr;
  }
  if (startDimmer) {
    startDimmer->removeFromParent();
    startDimmer = nullptr;
  }
}
