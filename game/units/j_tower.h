#pragma once
// A tower ("pet") standing on a build tile. The node has no picture of its
// own (zero content size): its position is its place on the map and every
// visual (body, range circle, ring menu, effects) is a child.
//
// Its statistics come from its tower.dat record for each level (id = kind ×
// 100 + level; a crazy form has its own id). Every frame it picks a target
// (the obstacle the player marked, else a monster the player marked, else
// the monster that has walked farthest), faces it by flipping its body and
// fires projectiles on its interval. A tap opens a ring of three buttons:
// upgrade (twice at most), sell, and the crazy form that a crazy item buys
// for a while. The attack prop raises its damage for a time and a
// fascination monster can charm it into idling.
//
// JTower is the "pop" tower; every other kind is a subclass that differs
// only in its shots and body frames.

#include <optional>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/animate.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/data/config_row.h"

namespace engine {
class Armature;
}

class GameRunLayer;
class JEnity;
class JBarrier;
class JBullet;
class btnUpgrade;

class JTower : public engine::Sprite {
 public:
  // Where the three ring buttons go, in the tower's own space.
  struct RingLayout {
    engine::Vec2 upgrade, sell, crazy;
  };

  // A tower of the "pop" class showing the frames of sprite prefix `name`.
  static JTower* create(std::string name);
  // The tower of a kind code (100 … 1000): the kind's class with the kind's
  // sprite prefix; null for any other code.
  static JTower* create(int code);
  // The sprite prefix of a kind code, "" for a code that is no tower kind.
  static std::string nameOfKind(int code);
  bool init(std::string name);
  void initTower();
  ~JTower() override;

  // Builds everything from record `id`; the creator positions the tower first.
  void setTowerBaseInfo(GameRunLayer* layer, int id);
  // Applies one tower.dat record; `level` is replaced by the record's own.
  void setTowerLv(int level, const ConfigRow& record);
  // Plays the build effect.
  void towerBorn();

  // The per-frame step with snapshots of the battle's lists; dt is the
  // unscaled frame time. True when a shot was fired.
  bool doAction(const std::vector<JEnity*>& monsters, const std::vector<JBarrier*>& barriers, float dt,
                GameRunLayer* layer, int speedFactor);

  virtual JBullet* creatBullet(GameRunLayer* layer, float angle);
  virtual void setTarget(JEnity* monster);
  virtual void setTargetBarrier(JBarrier* barrier);
  virtual engine::Animation* creatAnimationStandby();
  virtual engine::Animation* creatAnimationAttack();
  // Runs at the end of every setTowerLv.
  virtual void doUpdate() {}
  // Runs whenever doAction switches to a new target.
  virtual void targetChangedNotication() {}

  void startFire();

  // Ring menu and upgrade hint.
  void setSelected(bool open, GameRunLayer* layer);
  void showUpgrade();
  void hideUpgade();
  void destoryUpgrade();
  // Refreshes the open menu's button styles.
  void upgradeButton();
  // Shows the upgrade hint while the next level is affordable.
  void upgradable(GameRunLayer* layer);
  // The button targets for a tower on map tile (tx, ty).
  static RingLayout ringLayoutForTile(int tx, int ty);

  // Button handlers.
  void upgradeAction();
  void destroyAction();
  void crazyAction();

  // Crazy form, attack boost and charm marker.
  void enterCrazyStatus();
  void levelCrazyStatus();
  void checkCrazyStatus(float dt);
  void propAtkActive(int percent, int seconds);
  void showFascationAnimation();
  void removeFascationAnimation();
  void showCrazyAnimatin();
  void removeCrazyAnimation();
  void showAddAttackAnimationappear();
  void showAddAttackAnimationdisAppear();
  void showAddAttackAnimationStandby(engine::Armature* armature, int movementType, const std::string& movement);
  void showAddAttackAnimationdisAppearFinish(engine::Armature* armature, int movementType,
                                             const std::string& movement);
  // End of the upgrade or crazy effect.
  void upgradeDone();

  // The circle touches the rectangle (borders count), on whole points.
  static bool intersectsRect(const engine::Rect& rect, engine::Vec2 centre, int radius);
  // The aim angle towards an offset (dx, dy), in degrees clockwise from up;
  // the first two arguments are not read.
  static float countRotation(float, float, float dy, float dx);

  int getDamage() const { return damage; }
  int getAttackRange() const { return range; }
  int getAttackSpeed() const { return static_cast<int>(attackInterval); }
  int getUpgradeCose() const { return cost; }

  std::string name;
  int kind = 0;   // 1 to 10
  int level = 0;  // 0 to 2
  int cost = 0;   // build price at level 0, upgrade price above
  int sellValue = 0;
  int range = 0;  // points
  int damage = 0;
  float attackInterval = 0;  // seconds at game speed 1
  float bulletSpeed = 0;
  int effectType = -1;
  std::vector<double> bulletParams;
  float lastAimAngle = 0;  // degrees clockwise from up
  // Aims read as null once what they point at is gone; a monster that has
  // left the field is dead even while something still holds it.
  engine::WeakPtr<JEnity> target;
  engine::WeakPtr<JBarrier> targetBarrier;
  engine::Vec2 upgradeButtonPos, sellButtonPos, crazyButtonPos;
  engine::RefPtr<engine::Animation> standbyAnimation;
  engine::RefPtr<engine::Animation> bornAnimation;
  engine::RefPtr<engine::Animation> attackAnimation;
  engine::Sprite* radar = nullptr;
  engine::RefPtr<engine::Sprite> body;
  engine::Sprite* bornEffect = nullptr;
  engine::RefPtr<engine::Sprite> upgradeHint;
  engine::Sprite* upgradeEffect = nullptr;
  engine::RefPtr<engine::Action> upgradeSequence;
  engine::RefPtr<engine::Action> crazySequence;
  int maxLevel = 2;
  GameRunLayer* layer = nullptr;
  bool removed = false;
  bool sold = false;
  bool busy = false;  // upgrading or being sold: no targets, no shots
  bool menuOpen = false;
  int crazyRecordId = -1;
  float crazyDuration = 0;
  float crazyTimer = 0;
  bool isCrazy = false;
  int baseDamage = 0;
  int boostPercent = 0;  // in 1/10000
  float boostTime = 0;
  float fireTimer = 0;
  // The ring menu's buttons, children of the tower.
  btnUpgrade* upgradeButtonNode = nullptr;
  btnUpgrade* sellButton = nullptr;
  btnUpgrade* crazyButton = nullptr;
  bool sellable = false;
  bool canAttack = true;  // false while charmed
  // Whether the upgrade hint is up; its picture follows once the body has a
  // size to place it by.
  bool upgradeHintShown = false;

 protected:
  // How a kind hands its shot over; the plain shot takes everything.
  struct ShotStyle {
    bool rotate = true;      // turn the projectile to the aim
    bool withEffect = true;  // hand over the effect type
    engine::Vec2 offset;     // start this far from the tower
    float muzzle = 0;        // and this far out along the direction of flight
    // The heading of a projectile that has no direction of its own; the
    // last aim when unset.
    std::optional<float> heading;
  };
  // Gives a fresh projectile this tower's level, aim, targets, damage,
  // speed, effect and attacker kind, a direction unless it has one, its
  // starting point, and puts it on the field.
  JBullet* launchBullet(GameRunLayer* layer, JBullet* bullet, float angle, const ShotStyle& style);
  // The shot most kinds fire: their sound, then one projectile of the plain
  // style from the tower's own position.
  JBullet* fireStandardShot(GameRunLayer* layer, JBullet* bullet, float angle);
  void playShotSound(int soundId) const;
  static constexpr float kAttackFrameSeconds = 0.04f;
  // The body's attack frames 1 … count of the current row.
  engine::Animation* attackFrames(int count, float delay) const;
  // The standby loop stand1 … stand6 of the current row.
  engine::Animation* plainStandbyFrames() const;

 private:
  void buildRingButtons();
  void placeRing();
  void buildEffectSequences();
  void refreshBodyAnimations();
  void refreshMenuPrices();
  // The record of the next level and its price.
  ConfigRow nextLevelRecord() const;
  int nextLevelPrice() const;
  // The frame row of the body: level + 1, or 4 while crazy.
  int frameRow() const;
  std::string frameName(const char* part, int index) const;
  int depthHere() const;

  // Targeting steps of doAction.
  bool engageBarrier(const std::vector<JBarrier*>& barriers);
  void keepOrDropMonster();
  // A living monster in range, one the tower may take.
  bool isCandidate(const JEnity& monster) const;
  void takeMarkedMonster(const std::vector<JEnity*>& monsters);
  void chooseFarthest(const std::vector<JEnity*>& monsters);
  engine::Vec2 aimPoint() const;
  bool inRange(const engine::Rect& box) const;
  // Calls visit(monster) for the monsters of `monsters` that may be in
  // range, in the list's order.
  template <class Visit>
  void forEachMonsterInReach(const std::vector<JEnity*>& monsters, Visit visit) const;
  bool avoidsHeldMonster(const JEnity* monster) const;
  void faceX(float x) { body->setFlippedX(x >= position().x); }

  engine::Armature* addArmature(const std::string& file, const std::string& movement, int z);
  void removeArmaturesNamed(const std::string& armatureName);
};
