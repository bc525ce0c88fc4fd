#include "game/app/game_loading_scence.h"

#include <array>
#include <cstdio>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/assets/armature_data.h"
#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/data/visible_rect.h"
#include "game/ui/character_sence.h"

namespace {

constexpr engine::Color4B kBackdropColor{70, 196, 255, 255};
constexpr const char* kGuideSheet = "guide/beginnericon.plist";
constexpr const char* kGuideTexture = "guide/beginnericon.png";
constexpr int kDancingPetLevel = 4;
constexpr int kDancingPetFrames = 6;
constexpr float kDancingPetFrameDelay = 0.05f;

// Pet names by tower kind 1..10; the sheets are "Towers/<name>.plist".
constexpr std::array<const char*, 10> kTowerNames = {
    "pop", "inkfish", "tortoise", "wind", "whale", "shell", "shark", "needle", "skeleton", "mermaid"};

// The sheets every battle needs, loaded after the ten tower sheets.
constexpr std::array<const char*, 4> kBattleSheets = {"icon/icon", "Towers/second", "effect/eff_common",
                                                      "Items/mon1"};

void addSheet(const std::string& base) {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png");
}

void addGuideSheet() {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kGuideSheet, kGuideTexture);
}

}  // namespace

engine::Scene* GameLoadingScence::scene(int level) {
  engine::Scene* scene = engine::Scene::create();
  GameLoadingScence* layer = create();
  if (!scene || !layer) return scene;
  scene->addChild(layer);
  // The level is known only now; the preload that reads it runs from a timer.
  layer->targetLevel = level;
  return scene;
}

bool GameLoadingScence::init() {
  if (!BaseLayer::init()) return false;
  loadTipsConfig();
  addBackdrop();
  addLoadingBanner();
  addTip();
  addDancingPet();
  scheduleOnce([this](float) { preload(); }, kPreloadDelay, "preload");
  return true;
}

std::string GameLoadingScence::getTowerName(int kind) {
  if (kind < 1 || kind > static_cast<int>(kTowerNames.size())) return kTowerNames[0];
  return kTowerNames[kind - 1];
}

void GameLoadingScence::loadTowrCacheByType(int code) {
  int kind = code % 100 == 0 ? code / 100 : 0;
  addSheet("Towers/" + getTowerName(kind));
}

std::string GameLoadingScence::bossSheetForLevel(int level) {
  switch (level) {
    case 10:
    case 26:
      return "Items/boss1";
    case 32:
      return "Items/boss2";
    case 41:
    case 42:
      return "Items/boss3";
    default:
      return "";
  }
}

void GameLoadingScence::addBackdrop() {
  engine::Rect visible = VisibleRect::getVisibleRect();
  engine::ColorLayer* backdrop =
      engine::ColorLayer::create(kBackdropColor, visible.size.width, visible.size.height);
  backdrop->setPosition(visible.origin);
  addChild(backdrop);
}

// The localised "loading" ribbon, its bottom-right corner on the screen's.
void GameLoadingScence::addLoadingBanner() {
  std::string frameName = LanguageManger::getInstance()->getImageString("loading.png");
  // The ribbon lives in the guide sheet, which every screen before a loading
  // screen has loaded; a level opened straight from the command line has
  // shown no screen yet, so the sheet is loaded here when it is missing.
  if (!engine::SpriteFrameCache::instance().hasSpriteFrame(frameName)) addGuideSheet();
  engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(frameName);
  engine::Size size = banner->contentSize();
  engine::Vec2 corner = VisibleRect::rightBottom();
  banner->setPosition(corner.x - size.width / 2, corner.y + size.height / 2);
  addChild(banner);
}

// The tip text, or nothing when the tips table or the chosen tip is missing.
void GameLoadingScence::addTip() {
  int n = static_cast<int>(Util::getRandom()) % kTipCount;
  shownTip = std::to_string(n);
  if (!tipsConfig.IsObject()) return;
  auto row = tipsConfig.FindMember(shownTip.c_str());
  if (row == tipsConfig.MemberEnd() || !row->value.IsArray() || row->value.Size() <= tip_field::kText ||
      !row->value[tip_field::kText].IsString()) {
    return;
  }
  std::string text = LanguageManger::getInstance()->getString(row->value[tip_field::kText].GetString());
  engine::Label* label = engine::Label::create(text, "Arial", 16, {200, 0});
  label->setAnchorPoint({0, 0.5f});
  engine::Vec2 centre = VisibleRect::center();
  label->setPosition(centre.x - 80, centre.y + 35);
  addChild(label);
}

// A random pet dancing its top-level standing loop.
void GameLoadingScence::addDancingPet() {
  shownTowerKind = static_cast<int>(Util::getRandom() / 1000 + 1);
  loadTowrCacheByType(shownTowerKind * 100);
  std::string name = getTowerName(shownTowerKind);
  std::vector<std::string> frames;
  for (int i = 1; i <= kDancingPetFrames; ++i) {
    char frame[64];
    std::snprintf(frame, sizeof frame, "%s_%d_stand%d.png", name.c_str(), kDancingPetLevel, i);
    frames.push_back(frame);
  }
  engine::Sprite* pet = engine::Sprite::createWithSpriteFrameName(frames.front());
  engine::Animation* animation = engine::Animation::createWithFrameNames(frames, kDancingPetFrameDelay);
  pet->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  engine::Vec2 centre = VisibleRect::center();
  pet->setPosition(centre.x - 100, centre.y + 45);
  addChild(pet);
}

// The screen after this one finds only these sheets in the cache. What this
// screen shows keeps its own frames and textures alive meanwhile, and its
// textures stay cached, so its pet and guide sheets are not decoded again.
// The pictures are decoded side by side before the sheets are added in
// their order, and a level's skeletal animations are read here too, so the
// frame that builds the battle decodes next to nothing.
void GameLoadingScence::preload() {
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeUnused();
  std::vector<std::string> pictures;
  if (targetLevel != -1) {
    for (const char* name : kTowerNames) pictures.push_back(std::string("Towers/") + name + ".png");
    for (const char* sheet : kBattleSheets) pictures.push_back(std::string(sheet) + ".png");
    std::string boss = bossSheetForLevel(targetLevel);
    if (!boss.empty()) pictures.push_back(boss + ".png");
  }
  pictures.push_back(kGuideTexture);
  engine::TextureCache::instance().addImages(pictures);
  if (targetLevel != -1) {
    for (int kind = 1; kind <= static_cast<int>(kTowerNames.size()); ++kind) loadTowrCacheByType(kind * 100);
    for (const char* sheet : kBattleSheets) addSheet(sheet);
    std::string boss = bossSheetForLevel(targetLevel);
    if (!boss.empty()) addSheet(boss);
  }
  addGuideSheet();
  if (targetLevel != -1) engine::ArmatureDataManager::instance().addArmatureFiles(GameRunLayer::levelArmatureFiles());
  scheduleOnce([this](float) { handOver(); }, kHandOverDelay, "handOver");
}

void GameLoadingScence::handOver() {
  engine::Scene* next = targetLevel == -1 ? nullptr : GameRunLayer::scene(targetLevel);
  // A level that cannot be played has logged why; the player is back on the
  // world map, where levels are chosen.
  if (!next) next = CharacterSence::scene();
  engine::Director::instance().replaceScene(next);
}

void GameLoadingScence::writeState(engine::JsonWriter& out) const {
  out.Key("screen");
  out.String("loading");
  out.Key("level");
  out.Int(targetLevel);
  out.Key("tip");
  out.String(shownTip.c_str());
  out.Key("towerKind");
  out.Int(shownTowerKind);
}
