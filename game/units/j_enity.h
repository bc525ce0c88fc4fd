#pragma once
// A monster on the battlefield: a sprite walking the level's path at its
// speed, turned at corners by the battle layer, slowed, held or burnt by the
// effects projectiles put on it, with hit points, a health bar, a selection
// mark, a reward, a life cost and at most one special skill.
//
// The monster is not a node: its sprite is. The battle layer adds the sprite
// to the field and removes it; every visual of the monster (health bar,
// selection mark, effect pictures) hangs under that sprite.

#include <string>
#include <vector>

#include "engine/actions/animate.h"
#include "engine/core/ref.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "game/units/j_buff.h"

namespace engine {
class Armature;
}

class GameRunLayer;
class HitPictures;

class JEnity : public engine::Ref {
 public:
  // Kinds with special handling.
  static constexpr int kThiefKind = 10;
  static constexpr int kFirstUfoKind = 10000, kLastUfoKind = 20000;
  // A frame never moves a monster further than this, so no corner is skipped.
  static constexpr float kMaxStep = 40;
  // Skill types.
  static constexpr int kNoSkill = -1, kFascinationSkill = 0, kCallSkill = 1, kSplitSkill = 2, kBoomSkill = 3,
                       kShellSkill = 4;
  // The health bar hides after this many seconds without damage.
  static constexpr float kHpBarShowSeconds = 1.0f;

  // A monster showing the walk frames "<name>_<n>.png", dead until the
  // wave that made it calls doActive.
  static JEnity* create(std::string name) { return engine::makeAutoreleased<JEnity>(std::move(name)); }
  bool init(std::string name);

  // Builds the sprite from the walk frames "<name>_<n>.png", the health bar,
  // the death animation and the selection mark.
  virtual void createWithSpriteFrame(std::string name);
  void initHp(int hitPoints);
  void setMoveSpeed(int speed);
  void setMoveDirection(int direction) { moveDirection = direction; }
  void doActive() { isDead = false; }

  // The per-frame step: skills, effects, death and walking; returns isDead.
  bool updateStatus(float dt, int speedFactor, GameRunLayer* layer);
  void updateSkillStatus(float scaledDt, GameRunLayer* layer);
  // Applies damage; true when the monster is (or already was) dead.
  bool costHp(float damage, GameRunLayer* layer, int attackerKind);

  void setSelected(bool selected);
  void setHpBarVisible(bool visible);
  // A one-shot hit picture on the monster.
  void addBulletAnimation(engine::Animation* animation);
  // A hit picture that stays until removeBulletLastAnimation hides it.
  void addBulletLastAnimation(engine::Animation* animation);
  void removeBulletLastAnimation();

  // Walking frames 1 to 6, looping; back to the base speed.
  void doMoveAniamtion();
  // Frames 7 to 14 once, standing still, then walking again.
  void doSkillOpenAniamtion();
  // The boom monster's (3) and the shelled monster's (4) own walk.
  void doSpecialMoveAnimation(int type);
  void DoFascinationAnimation();
  void DoCallSkillAnimation();
  void fascinationAnimationFinish(engine::Armature* armature, int movementType, const std::string& movementId);
  void callSkillAnimationFinish(engine::Armature* armature, int movementType, const std::string& movementId);

  bool isUfo() const { return kind >= kFirstUfoKind && kind <= kLastUfoKind; }
  bool isBoss() const { return kind == 9 || kind == 11 || kind == 12; }
  // The shell skill is closed and every hit deals its fixed damage.
  bool isShelled() const { return skillType == kShellSkill && skillActive; }

  engine::RefPtr<engine::Sprite> sprite;
  // The spawn number the battle gives it on entering the field, from 1.
  int serial = 0;
  int goldReward = 0;
  int dropItemA = 0;
  int dropChanceA = 0;
  int dropItemB = 0;
  int dropChanceB = 0;
  int distance = 0;
  int lifeCost = 1;
  int skillType = kNoSkill;
  double skillParam1 = 0, skillParam2 = 0, skillParam3 = 0, skillParam4 = 0, skillParam5 = 0;
  bool isDead = false;
  float sinceHit = 0;
  // Whether the health bars show; a bar is made showing. Kept here, so the
  // frames after a bar has gone leave the bars alone.
  bool hpBarShowing = true;
  engine::RefPtr<engine::Animate> deathAnimate;  // until death
  // Effects on the monster; the list owns them.
  std::vector<engine::RefPtr<JBUff>> buffs;
  engine::RefPtr<engine::Action> deathAction;  // null until death
  engine::RefPtr<engine::Animation> deathAnimation;  // until death
  int moveDirection = -1;
  bool isSelected = false;
  float hp = 0;
  // The visuals below are children of `sprite`, which owns them; they are
  // null once death has removed them.
  engine::Sprite* aimMark = nullptr;
  engine::RefPtr<engine::Action> aimTurning;  // run on the mark while it shows
  engine::ProgressTimer* hpBarBack = nullptr;
  engine::ProgressTimer* hpBar = nullptr;
  float maxHp = 0;
  int moveSpeed = 0;
  std::string name;
  engine::Sprite* hitEffect = nullptr;
  HitPictures* hitPictures = nullptr;  // from the first hit on
  int kind = 0;
  float skillTimer = 0;
  bool skillActive = false;
  int baseMoveSpeed = 0;

 protected:
  // The parts a monster shares with the UFO, which has its own body: the
  // health bar, the death animation and the selection mark, placed for a
  // body of the sprite's content size.
  void buildHpBar();
  void buildDeathAnimation();
  void attachBarAndAimMark();

 private:
  engine::Size bodySize() const { return sprite->contentSize(); }
  std::string frameName(int frame) const;
  engine::Animation* framesAnimation(const std::string& prefix, int first, int last, float delay) const;
  // Sums the effects into the speed factor, counting their time down and
  // burning the monster; false when a burn killed it.
  bool applyBuffs(float dt, int speedFactor, GameRunLayer* layer, float& factor);
  void removeBuffAt(size_t index);
  void removeAllBuffs();
  // Moves the sprite one step along moveDirection, stopping just past the
  // centre of a corner tile until the layer gives the new direction.
  float walk(float step, GameRunLayer* layer);
  // The death's consequences: tasks, HUD bars, split, gold, sound, charm.
  void die(GameRunLayer* layer, int attackerKind);
  // Plays the death once: a monster killed again while its first death is
  // still being dealt with (blasts killing each other) is already dead.
  void startDeath();
  void reportHpToHud(GameRunLayer* layer, int percent) const;
  void updateFascination(float scaledDt, GameRunLayer* layer);
  void updateCall(float scaledDt, GameRunLayer* layer);
  void updateBoom(GameRunLayer* layer);
  void updateShell(float scaledDt);
  float hpRatio() const { return hp * 10000 / maxHp; }
  // Adds a skeletal effect over the monster that removes itself when done.
  void addSkillArmature(const std::string& file, const std::string& movement, engine::Vec2 where, bool fascination);
};
