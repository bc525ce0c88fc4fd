// A tower's construction: its kind's class, its records, its body and its
// effect pictures, and the geometry shared with the battle layer.

#include "game/units/j_tower.h"

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/assets/sprite_frame.h"
#include "game/battle/btn_upgrade.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"
#include "game/data/table_fields.h"
#include "game/data/util.h"
#include "game/units/numbered_frames.h"
#include "game/units/tower_kinds.h"

namespace {

// Where the first shot's timer starts, so a new tower shoots soon after it
// first has a target.
constexpr float kFirstShotHead = 0.99f;
constexpr float kEffectFrameSeconds = 0.05f;
constexpr float kStandFrameSeconds = 0.2f;
constexpr int kEffectFrames = 6;
constexpr int kAttackFrames = 6;
constexpr int kStandPoses = 6;
// Levels 0 to 2 use the rows 1 to 3, so the crazy frames follow in row 4.
constexpr int kCrazyRow = 4;
// The body stands this far above the tile centre.
constexpr engine::Vec2 kBodyOffset{0, 10};
constexpr int kZRadar = -1, kZEffect = 2, kZButtons = 2000;

struct KindEntry {
  int code;
  const char* name;
  JTower* (*create)(std::string name);
};

// Gives the create functions of all the classes one signature to fit the table's pointer. Passing
// a string also selects JTower's create by name, not the one by code that reads this table.
template <class Kind>
JTower* createKind(std::string name) {
  return Kind::create(std::move(name));
}

// The codes are the record's kind times 100, the same number a shot carries as its attackerKind.
// Only exact codes match: 300 finds the tortoise, 301 finds nothing.
constexpr KindEntry kKinds[] = {
    {100, "pop", &createKind<JTower>},          {200, "inkfish", &createKind<ShitTower>},
    {300, "tortoise", &createKind<sunTower>},   {400, "wind", &createKind<WindTower>},
    {500, "whale", &createKind<ChainAtkTower>}, {600, "shell", &createKind<StarTower>},
    {700, "shark", &createKind<FanTower>},      {800, "needle", &createKind<NeedleTower>},
    {900, "skeleton", &createKind<PoisonTower>}, {1000, "mermaid", &createKind<FaintTower>},
};

const KindEntry* kindEntry(int code) {
  for (const KindEntry& entry : kKinds) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

engine::Sprite* hiddenSprite() {
  engine::Sprite* sprite = engine::Sprite::create();
  sprite->setVisible(false);
  return sprite;
}

}  // namespace

JTower* JTower::create(std::string name) { return engine::makeAutoreleased<JTower>(std::move(name)); }

JTower* JTower::create(int code) {
  const KindEntry* entry = kindEntry(code);
  return entry ? entry->create(entry->name) : nullptr;
}

std::string JTower::nameOfKind(int code) {
  const KindEntry* entry = kindEntry(code);
  return entry ? entry->name : "";
}

bool JTower::init(std::string name_) {
  initTower();
  name = std::move(name_);
  return engine::Sprite::init();
}

void JTower::initTower() {
  level = cost = sellValue = range = damage = baseDamage = boostPercent = 0;
  target.reset();
  targetBarrier.reset();
  maxLevel = 2;
  removed = sold = busy = menuOpen = isCrazy = false;
  crazyRecordId = -1;
  crazyDuration = crazyTimer = boostTime = 0;
  // The timer runs only while there is a target. At game speed 1, an interval of 1 second leaves
  // about 0.01 seconds to the first shot, an interval of 2 about 1.01.
  fireTimer = kFirstShotHead;
  sellable = false;
  canAttack = true;
}

JTower::~JTower() = default;

// Call this once, after the tower has its position and before towerBorn. The layer comes first
// because setTowerLv takes the depth from it. The record comes before the buttons, which need its
// prices and the radar it creates. A second call would add a second set of buttons.
void JTower::setTowerBaseInfo(GameRunLayer* layer_, int id) {
  layer = layer_;
  if (!bornAnimation) bornAnimation = numberedFrameAnimation("eff_up_1_", kEffectFrames, kEffectFrameSeconds);
  maxLevel = 2;
  setTowerLv(0, ConfigRow::find(towerConfig, id));
  buildRingButtons();
  placeRing();
  buildEffectSequences();
  upgradeEffect = hiddenSprite();
  addChild(upgradeEffect, kZEffect);
}

// The buttons start hidden and shrunk on the tower's centre; placeRing only stores where they
// belong when the ring is open. The handlers keep a bare this, so a button must not outlive its
// tower.
void JTower::buildRingButtons() {
  sellButton = btnUpgrade::create(sellValue, btnUpgrade::kSell);
  upgradeButtonNode = btnUpgrade::create(nextLevelPrice(), btnUpgrade::kUpgrade);
  crazyButton = btnUpgrade::create(1, btnUpgrade::kCrazy);
  sellButton->addTarget(engine::PushButton::Event::TouchUpInside, [this](engine::PushButton*) { destroyAction(); });
  upgradeButtonNode->addTarget(engine::PushButton::Event::TouchUpInside,
                               [this](engine::PushButton*) { upgradeAction(); });
  crazyButton->addTarget(engine::PushButton::Event::TouchUpInside, [this](engine::PushButton*) { crazyAction(); });
  for (btnUpgrade* button : {upgradeButtonNode, sellButton, crazyButton}) {
    button->setPosition(0, 0);
    button->setVisible(false);
    button->setScale(0);
    addChild(button, kZButtons);
  }
  radar->setVisible(false);
  radar->setScale(0);
}

void JTower::placeRing() {
  engine::Vec2 tile = layer->tilePosFromLocation(position() - layer->mapOrigin);
  RingLayout ring = ringLayoutForTile(static_cast<int>(tile.x), static_cast<int>(tile.y));
  upgradeButtonPos = ring.upgrade;
  sellButtonPos = ring.sell;
  crazyButtonPos = ring.crazy;
}

void JTower::buildEffectSequences() {
  // Both sequences are kept and run again for later effects. Each lasts 6 × 0.05 = 0.3 seconds and
  // must end in upgradeDone, which clears busy; a tower left busy would neither aim nor shoot.
  upgradeSequence = engine::Sequence::create(
      {engine::Animate::create(numberedFrameAnimation("eff_up_1_", kEffectFrames, kEffectFrameSeconds)),
       engine::CallFunc::create([this] { upgradeDone(); })});
  crazySequence = engine::Sequence::create(
      {engine::Animate::create(numberedFrameAnimation("eff_up_2_", kEffectFrames, kEffectFrameSeconds)),
       engine::CallFunc::create([this] { upgradeDone(); })});
}

// The record carries its own level, which wins over the argument.
void JTower::setTowerLv(int, const ConfigRow& record) {
  // A record that names no crazy form leaves the earlier id and duration in place, so they survive
  // the switch to such a record.
  if (record.intAt(tower_field::kCrazyRecord) != -1) {
    crazyDuration = static_cast<float>(record.numberAt(tower_field::kCrazySeconds));
    crazyRecordId = record.intAt(tower_field::kCrazyRecord);
  }
  level = record.intAt(tower_field::kLevel, 0);
  kind = record.intAt(tower_field::kKind, 0);
  cost = record.intAt(tower_field::kPrice, 0);
  sellValue = record.intAt(tower_field::kSellValue, 0);
  range = record.intAt(tower_field::kRange, 0);
  // baseDamage keeps the plain value, from which propAtkActive works out a boost and to which
  // doAction returns when the boost ends.
  damage = baseDamage = record.intAt(tower_field::kDamage, 0);
  attackInterval = static_cast<float>(record.numberAt(tower_field::kInterval));
  effectType = record.intAt(tower_field::kEffect);
  // This runs again for each new record, and without clearing the old parameters would stay in
  // front of the new ones.
  bulletParams.clear();
  for (int i = tower_field::kFirstBulletParam; i <= tower_field::kLastBulletParam; ++i) {
    bulletParams.push_back(record.numberAt(i));
  }
  bulletSpeed = static_cast<float>(record.numberAt(tower_field::kBulletSpeed));

  refreshBodyAnimations();
  if (!radar) {
    radar = engine::Sprite::createWithSpriteFrameName("radar.png");
    addChild(radar, kZRadar);
  }
  attackAnimation = creatAnimationAttack();
  if (!bornEffect) {
    bornEffect = hiddenSprite();
    addChild(bornEffect);
  }
  doUpdate();
  setLocalZOrder(depthHere());
}

void JTower::refreshBodyAnimations() {
  const bool firstUse = !body;
  if (firstUse) {
    body = engine::Sprite::create();
    body->setPosition(kBodyOffset);
    addChild(body.get());
  } else {
    // The old standby loop repeats forever and would go on setting the previous row's frames
    // beside the new loop.
    body->stopAllActions();
  }
  standbyAnimation = creatAnimationStandby();
  body->runAction(engine::RepeatForever::create(engine::Animate::create(standbyAnimation.get())));
  // On first use the buttons do not exist yet. While crazy they keep the normal form's prices;
  // levelCrazyStatus clears isCrazy before it applies the normal record, so the prices are
  // refreshed then.
  if (!firstUse && !isCrazy) refreshMenuPrices();
}

void JTower::refreshMenuPrices() {
  if (sellButton) sellButton->setType(btnUpgrade::kSell, sellValue);
  if (!upgradeButtonNode) return;
  if (level >= maxLevel) {
    upgradeButtonNode->setType(btnUpgrade::kUpgradeNoPrice, 0);
    upgradeButtonNode->setVisible(false);
  } else {
    upgradeButtonNode->setType(btnUpgrade::kUpgrade, nextLevelPrice());
  }
}

// Kind 3 at level 1 looks up record 302. refreshMenuPrices asks only below maxLevel.
ConfigRow JTower::nextLevelRecord() const { return ConfigRow::find(towerConfig, kind * 100 + level + 1); }

int JTower::nextLevelPrice() const { return nextLevelRecord().intAt(tower_field::kPrice, 0); }

int JTower::frameRow() const { return isCrazy ? kCrazyRow : level + 1; }

// The tower "pop" at level 1 gives "pop_2_stand4.png" for part "stand" and index 4, and
// "pop_4_stand4.png" while crazy.
std::string JTower::frameName(const char* part, int index) const {
  return name + "_" + std::to_string(frameRow()) + "_" + part + std::to_string(index) + ".png";
}

int JTower::depthHere() const { return layer->depthOfCellAt(position()); }

engine::Animation* JTower::creatAnimationStandby() {
  // Whether pose 26 exists is asked for the current row, so the levels of one tower may differ. In
  // the short set, 26 serves as the second and sixth pose and 35 as the third and fifth; both sets
  // loop in 6 × 0.2 = 1.2 seconds.
  if (!engine::SpriteFrameCache::instance().hasSpriteFrame(frameName("stand", 26))) return plainStandbyFrames();
  // Six poses drawn as four: the middle ones come back on the way down.
  std::vector<std::string> names;
  for (int pose : {1, 26, 35, 4, 35, 26}) names.push_back(frameName("stand", pose));
  return engine::Animation::createWithFrameNames(names, kStandFrameSeconds);
}

engine::Animation* JTower::plainStandbyFrames() const {
  std::vector<std::string> names;
  for (int pose = 1; pose <= kStandPoses; ++pose) names.push_back(frameName("stand", pose));
  return engine::Animation::createWithFrameNames(names, kStandFrameSeconds);
}

engine::Animation* JTower::creatAnimationAttack() { return attackFrames(kAttackFrames, kAttackFrameSeconds); }

engine::Animation* JTower::attackFrames(int count, float delay) const {
  std::vector<std::string> names;
  for (int frame = 1; frame <= count; ++frame) names.push_back(frameName("atk", frame));
  return engine::Animation::createWithFrameNames(names, delay);
}

void JTower::towerBorn() {
  bornEffect->setVisible(true);
  bornEffect->runAction(engine::Sequence::create(
      {engine::Animate::create(bornAnimation.get()), engine::CallFunc::create([this] { bornEffect->setVisible(false); })}));
}

// The attack frames play once beside the standby loop, which is not stopped and so needs no
// restart afterwards.
void JTower::startFire() { body->runAction(engine::Animate::create(attackAnimation.get())); }

void JTower::upgradeDone() {
  busy = false;
  upgradeEffect->setVisible(false);
}

bool JTower::intersectsRect(const engine::Rect& rect, engine::Vec2 centre, int radius) {
  return Util::intersectsRect(rect, centre, radius);
}

float JTower::countRotation(float, float, float dy, float dx) {
  // The arctangent alone covers only the upper half, so offsets below are moved on by hand. As
  // (dx, dy), (10, 10) gives 45, (-10, 10) gives -45, (10, -10) gives 180 - 45 = 135 and (-10,
  // -10) gives 45 + 180 = 225. A dy of 0 gives 90 or -90 as long as dx is not 0 too.
  float a = std::atan(dx / dy) * 57.29578f;
  if (dy < 0) a = dx < 0 ? std::fabs(a) + 180 : 180 - std::fabs(a);
  return a;
}
