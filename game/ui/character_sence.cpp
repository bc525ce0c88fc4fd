// The world map's construction, its lifetime and the buttons that leave it.

#include "game/ui/character_sence.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/armature_data.h"
#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/input/notification_center.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "game/app/audio_manger.h"
#include "game/app/game_login_scene.h"
#include "game/app/mob_manger.h"
#include "game/app/my_jni_helper.h"
#include "game/app/sound_ids.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/game_achievement_sence.h"
#include "game/ui/game_shop_scence.h"
#include "game/ui/world_map_layout.h"

namespace {

constexpr const char* kNodeSheet = "worldMap/map_icon.plist";
constexpr const char* kNodeTexture = "worldMap/map_icon.png";
constexpr const char* kIconSheet = "icon/icon.plist";
constexpr const char* kIconTexture = "icon/icon.png";
constexpr const char* kMapPicture = "worldMap/map0%d.jpg";
// The notification's object carries the box index as decimal text, which observeBoxOpening parses.
constexpr const char* kBoxOpenNotification = "com.qarvo.td.boxOpen";
// The map's view is as tall as the painting and centred on this height.
constexpr float kMapCentreHeight = 360;

// Where the player was on the map when it last went away.
engine::Vec2 savedScrollPosition;

}  // namespace

// A layer that fails to initialise leaves an empty scene, so the caller still gets a scene to
// show.
engine::Scene* CharacterSence::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (CharacterSence* layer = create()) scene->addChild(layer);
  return scene;
}

bool CharacterSence::init() {
  if (!BaseLayer::init()) return false;
  initLoginControl();
  return true;
}

// Halves the painting's coordinates and flips y, because the tables measure from the top and nodes
// from the bottom. On a map 640 high, (200, 400) becomes (100, 440). The map must be built first:
// without it the height counts as 0 and y comes out negative.
engine::Vec2 CharacterSence::transformPos(float x, float y) const {
  float mapHeight = getMapContainer() ? getMapContainer()->contentSize().height : 0;
  return {x * 0.5f, mapHeight - y * 0.5f};
}

void CharacterSence::initLoginControl() {
  MobManger::doFirstEnterBigMap();
  isNavigating = false;
  // The tables are loaded before anything is built, because the nodes and gift boxes read their
  // rows from them.
  loadWorldMapConfigs();

  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kNodeSheet, kNodeTexture);
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kIconSheet, kIconTexture);
  // The locks and totals restart here because stateOfLevel adds to them level by level. A second
  // run without this would count every star twice.
  lockNeeds.clear();
  lockLevels.clear();
  starTotal = 0;
  flawlessCount = 0;
  // Needed before the nodes and boxes: the marker goes on this level, and a box stays shut while
  // its own level lies beyond it.
  furthestLevel = UserManger::shareUserManger()->getLastOpenLevel();

  // The order matters. The map comes first, since nodes, scenery and boxes are placed by its
  // height and added to it. The nodes come before the boxes, which compare their needs with the
  // star and flawless totals that the nodes add up. The frame comes before the hearts: showHearts
  // remembers the count even when there is no label yet, so the label would stay unset until the
  // count changed.
  buildMapView();
  addLevelNodes();
  loadMapAnimation();
  loadTileWidget();
  loadLoveingHeartInfo();
  loadGiftBoxInMap();
  loadDailyReward();
  listenForBackKey();
  observeBoxOpening();

  MobManger::showHourAds();
  MobManger::showAppliPromo();
  MyJniHelper::ucShowAds();
  MyJniHelper::showGameBannerAds();
}

// The five pictures side by side, each starting where the ones before end.
engine::Node* CharacterSence::buildMapContainer() {
  engine::Node* map = engine::Node::create();
  map->setAnchorPoint({0, 0});
  float x = 0, height = 0;
  for (int k = 1; k <= world_map::kPictureCount; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, kMapPicture, k);
    engine::Sprite* picture = engine::Sprite::create(name);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(x, 0);
    map->addChild(picture);
    // The width is cut to a whole number, so a picture 1023.5 wide puts the next one at 1023,
    // overlapping it slightly instead of leaving a gap.
    x += static_cast<int>(picture->contentSize().width);
    height = picture->contentSize().height;
  }
  // The size is set by hand from the summed widths and the last picture's height; transformPos and
  // the scroll view both rely on it.
  map->setContentSize({x, height});
  return map;
}

void CharacterSence::buildMapView() {
  engine::Node* map = buildMapContainer();
  engine::Size visible = VisibleRect::getVisibleRect().size;
  float mapHeight = map->contentSize().height;
  mapView = MyScrollView::create({visible.width, mapHeight}, map);
  mapView->setDirection(MyScrollView::HORIZONTAL);
  mapView->setContentSize(map->contentSize());
  // A painting 640 high gives -(640 - 360) / 2 = -140, and one exactly 360 high gives 0.
  mapView->setPosition(0, -(mapHeight - kMapCentreHeight) * 0.5f);
  addChild(mapView.get(), -1);
  mapView->setDelegate(this);
  mapView->setTouchEnabled(true);
  // Restored without animation, once the container and content size are in place. The destructor
  // of the previous map stored this value.
  mapView->setContentOffset(savedScrollPosition, false);
}

void CharacterSence::loadMapAnimation() {
  engine::Node* map = getMapContainer();
  for (const world_map::Scenery& scenery : world_map::kScenery) {
    engine::ArmatureDataManager::instance().addArmatureFile(scenery.file);
    engine::Armature* armature = engine::Armature::create(scenery.armature);
    std::string movement = scenery.armature;
    // A scenery piece plays the movement that shares its armature's name, except this one, whose
    // movement depends on the language.
    if (movement == "map_working") {
      switch (LanguageManger::getInstance()->getLanguageType()) {
        case 3: movement = "Animation1_jp"; break;
        case 1: movement = "Animation1"; break;
        case 4: movement = "Animation1_tw"; break;
        default: movement = "Animation1_en"; break;
      }
    }
    armature->animation().play(movement);
    armature->setScale(scenery.scale);
    armature->setPosition(transformPos(scenery.position.x, scenery.position.y));
    map->addChild(armature);
    sceneryAnimations.push_back(armature);
  }
}

// Centres the marker on the button, nudged 2 left and 5 up. The button must already have its final
// size: addLevelNode sets the preferred size before calling this.
void CharacterSence::loadCurLevelAnimation(engine::Node* button) {
  engine::ArmatureDataManager::instance().addArmatureFile("ccseffect/icon/icon.ExportJson");
  engine::Armature* marker = engine::Armature::create("icon");
  marker->animation().play("icon_standby");
  engine::Size size = button->contentSize();
  marker->setPosition(size.width * 0.5f - 2, size.height * 0.5f + 5);
  button->addChild(marker);
}

void CharacterSence::listenForBackKey() {
  keyListener = engine::KeyListener::create();
  // On release, so the key that leaves the map is not heard again by the title screen.
  keyListener->onReleased = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) backClick();
  };
  engine::Director::instance().eventDispatcher().addKeyListener(keyListener.get(), this);
}

void CharacterSence::observeBoxOpening() {
  // The handler captures this layer, so the destructor has to remove the observer before the layer
  // is gone.
  engine::NotificationCenter::instance().addObserver(this, kBoxOpenNotification, [this](engine::Ref* object) {
    std::string text = engine::StringRef::textOf(object);
    char* end = nullptr;
    long index = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12" passes, while "12a" stops at the "a" and is refused.
    // Empty text needs its own test, because there the end pointer also rests on the terminator.
    if (text.empty() || *end != '\0') {
      engine::logf("world map: \"%s\" with no box index (\"%s\")", kBoxOpenNotification, text.c_str());
      return;
    }
    boxOpemNotification(static_cast<int>(index));
  });
}

// The first button to leave the map wins. The latch is not released on this layer until
// initLoginControl runs again, so a second tap before the scene changes neither plays the sound
// nor replaces the scene again.
bool CharacterSence::startNavigating() {
  if (isNavigating) return false;
  isNavigating = true;
  AudioManger::ShareAudioManger()->playEffect(sound_id::kPress);
  return true;
}

void CharacterSence::shopClick() {
  if (!startNavigating()) return;
  engine::Director::instance().replaceScene(GameShopScence::scene(0, 1));
}

void CharacterSence::addClick() { shopClick(); }

void CharacterSence::achievementClick() {
  if (!startNavigating()) return;
  engine::Director::instance().replaceScene(GameAchievementSence::scene(0));
}

void CharacterSence::backClick() {
  if (!startNavigating()) return;
  engine::Director::instance().replaceScene(GameLoginScene::scene());
}

// Shows a dialog and stays on the map, so it leaves the navigation latch alone; setting it would
// block the shop, achievement and back buttons afterwards.
void CharacterSence::petClick() {
  AudioManger::ShareAudioManger()->playEffect(sound_id::kPress);
  addDialogWithTypeAndContent(LanguageManger::getInstance()->getString("pop_1"));
}

// Undoes what initLoginControl set up. The map and the frame may both be null here if building
// stopped early, hence the checks.
CharacterSence::~CharacterSence() {
  MyJniHelper::ucHideAds();
  MobManger::hideHourAds();
  MobManger::hideAppliPromo();
  MyJniHelper::hideGameBannerAds();
  engine::NotificationCenter::instance().removeAllObservers(this);
  // The offset is read while the view still exists, and outlives the layer in a file-level
  // variable for the next buildMapView.
  if (mapView) savedScrollPosition = mapView->getContentOffset();

  // The scenery is stopped and detached before its armature files are dropped from the manager.
  for (auto& scenery : sceneryAnimations) {
    scenery->animation().stop();
    scenery->removeFromParent();
  }
  engine::ArmatureDataManager& armatures = engine::ArmatureDataManager::instance();
  for (const world_map::Scenery& scenery : world_map::kScenery) armatures.removeArmatureFile(scenery.file);
  armatures.removeArmatureFile("ccseffect/icon/icon.ExportJson");
  for (const world_map::BoxLook& look : world_map::kBoxLooks) armatures.removeArmatureFile(look.file);
  if (mapView) mapView->removeFromParent();
  if (frameRoot) frameRoot->removeFromParent();
  // The battle that follows a visit wants the memory.
  engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kNodeSheet);
  engine::TextureCache::instance().removeTextureForKey(kNodeTexture);
}
