// A monster's visuals: its body and walking frames, the health bar, the
// selection mark, the death animation, skill animations and hit pictures.
// The walk and effects are in j_enity_walk.cpp, skills and damage in
// j_enity_skills.cpp.

#include "game/units/j_enity.h"

#include "engine/actions/actions.h"
#include "engine/render/armature.h"
#include "game/units/hit_pictures.h"

namespace {

// The death frames and the special walks run at this pace too: six walking frames make a loop of
// 0.3 seconds, seven death frames last 0.35.
constexpr float kWalkFrameDelay = 0.05f;
constexpr float kSkillOpenFrameDelay = 0.125f;
constexpr float kAimFrameDelay = 0.2f;
constexpr int kFirstSkillOpenFrame = 7, kLastSkillOpenFrame = 14;
constexpr int kLastWalkFrame = 6;
constexpr int kDeathFrames = 7;
constexpr int kAimFrames = 4;
constexpr float kAimMarkLift = 5;

// Midpoint x 0 with a change rate only in x keeps the left edge fixed, so a falling percentage
// shortens the bar from the right.
engine::ProgressTimer* makeHpBar(const std::string& frame) {
  engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(frame));
  bar->setType(engine::ProgressType::Bar);
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(100);
  return bar;
}

}  // namespace

bool JEnity::init(std::string frameName_) {
  createWithSpriteFrame(std::move(frameName_));
  return true;
}

// The order matters: the walk creates the sprite, and attaching the bars and the mark needs that
// sprite both as parent and for its size. The bars must exist by then as well.
void JEnity::createWithSpriteFrame(std::string frameName_) {
  name = std::move(frameName_);
  buildHpBar();
  doMoveAniamtion();
  buildDeathAnimation();
  attachBarAndAimMark();
}

void JEnity::buildHpBar() {
  hpBarBack = makeHpBar("monblood2.png");
  hpBar = makeHpBar("monblood1.png");
}

void JEnity::buildDeathAnimation() {
  deathAnimation = framesAnimation("eff_death_", 1, kDeathFrames, kWalkFrameDelay);
  deathAnimation->setRestoreOriginalFrame(true);
  deathAnimate = engine::Animate::create(deathAnimation.get());
}

void JEnity::attachBarAndAimMark() {
  const engine::Size body = bodySize();
  // The back bar goes in first, so the front bar draws over it.
  for (engine::ProgressTimer* bar : {hpBarBack, hpBar}) {
    bar->setPosition(body.width * 0.5f, body.height);
    sprite->addChild(bar);
  }
  // hpBarShowing starts out true, so this call gets past the early return and really hides both
  // bars; the first damage that does not kill shows them.
  setHpBarVisible(false);

  aimMark = engine::Sprite::createWithSpriteFrameName("ani_aim1.png");
  // The monster holds its own reference, so the turning action outlives being stopped on the mark
  // and can be run again at the next selection.
  aimTurning = engine::RepeatForever::create(
      engine::Animate::create(framesAnimation("ani_aim", 1, kAimFrames, kAimFrameDelay)));
  aimMark->setPosition(body.width * 0.5f, body.height + kAimMarkLift);
  sprite->addChild(aimMark);
  aimMark->setVisible(false);
}

// maxHp is the divisor for the health percentage and for the ratio that triggers skills, so this
// has to run with a positive value before the monster is stepped or hit.
void JEnity::initHp(int hitPoints) {
  hp = static_cast<float>(hitPoints);
  maxHp = hp;
}

void JEnity::setMoveSpeed(int speed) {
  moveSpeed = speed;
  baseMoveSpeed = speed;
}

std::string JEnity::frameName(int frame) const { return name + "_" + std::to_string(frame) + ".png"; }

// Frames "<prefix><n>.png" for n from first to last.
engine::Animation* JEnity::framesAnimation(const std::string& prefix, int first, int last, float delay) const {
  std::vector<std::string> names;
  for (int frame = first; frame <= last; ++frame) names.push_back(prefix + std::to_string(frame) + ".png");
  return engine::Animation::createWithFrameNames(names, delay);
}

void JEnity::doMoveAniamtion() {
  // Later calls reuse the sprite, which keeps its place in the field and its children.
  if (sprite) {
    sprite->setSpriteFrameName(frameName(1));
  } else {
    sprite = engine::Sprite::createWithSpriteFrameName(frameName(1));
  }
  sprite->stopAllActions();
  sprite->runAction(engine::RepeatForever::create(
      engine::Animate::create(framesAnimation(name + "_", 1, kLastWalkFrame, kWalkFrameDelay))));
  // Ends the standstill of a skill opening, which sets only moveSpeed to 0 and leaves the base
  // speed alone.
  moveSpeed = baseMoveSpeed;
}

// Eight frames of 0.125 seconds hold the monster for one second. The closing call restores walk
// and speed, so code that stops the sprite's actions midway must set both itself.
void JEnity::doSkillOpenAniamtion() {
  sprite->stopAllActions();
  sprite->setSpriteFrameName(frameName(kFirstSkillOpenFrame));
  moveSpeed = 0;
  engine::Animation* open =
      framesAnimation(name + "_", kFirstSkillOpenFrame, kLastSkillOpenFrame, kSkillOpenFrameDelay);
  sprite->runAction(engine::Sequence::create(
      {engine::Animate::create(open), engine::CallFunc::create([this] { doMoveAniamtion(); })}));
}

// Changes the pictures only; the boom and shell updates set the speed themselves.
void JEnity::doSpecialMoveAnimation(int type) {
  sprite->stopAllActions();
  std::string prefix = type == kBoomSkill ? "naughtyone_" : type == kShellSkill ? "rock_" : "";
  engine::Animation* frames = prefix.empty() ? engine::Animation::create({}, kWalkFrameDelay)
                                             : framesAnimation(prefix, 1, kLastWalkFrame, kWalkFrameDelay);
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
}

void JEnity::DoFascinationAnimation() {
  const engine::Size body = bodySize();
  addSkillArmature("fascination", "fanscination", {body.width * 0.5f, body.height * 0.5f}, true);
}

void JEnity::DoCallSkillAnimation() { addSkillArmature("tang", "tang_attack", {0, 0}, false); }

void JEnity::addSkillArmature(const std::string& file, const std::string& movement, engine::Vec2 where,
                              bool fascination) {
  engine::Armature* armature = engine::Armature::create(file);
  armature->animation().play(movement);
  // The callback also reports other movement events, so the handler filters for completion before
  // it removes the armature.
  armature->animation().setMovementEventCallback(
      [this, fascination](engine::Armature* done, int type, const std::string& id) {
        if (fascination) {
          fascinationAnimationFinish(done, type, id);
        } else {
          callSkillAnimationFinish(done, type, id);
        }
      });
  armature->setPosition(where);
  sprite->addChild(armature);
}

void JEnity::fascinationAnimationFinish(engine::Armature* armature, int movementType, const std::string&) {
  if (movementType != engine::kMovementComplete) return;
  armature->animation().stop();
  armature->removeFromParent(true);
}

void JEnity::callSkillAnimationFinish(engine::Armature* armature, int movementType, const std::string& movementId) {
  // The summoning effect ends exactly as the charm's does.
  fascinationAnimationFinish(armature, movementType, movementId);
}

void JEnity::setSelected(bool selected) {
  if (isDead) return;
  isSelected = selected;
  // Leaving when nothing changes keeps the turning action from being started twice on the mark.
  // The flag above is stored even when there is no mark.
  if (!aimMark || aimMark->isVisible() == selected) return;
  // The mark turns only while it shows: a crowd's hidden marks would
  // otherwise all be stepped every frame.
  if (selected) {
    aimMark->runAction(aimTurning.get());
  } else {
    aimMark->stopAllActions();
  }
  aimMark->setVisible(selected);
}

void JEnity::setHpBarVisible(bool visible) {
  if (visible == hpBarShowing) return;
  hpBarShowing = visible;
  if (hpBarBack) hpBarBack->setVisible(visible);
  if (hpBar) hpBar->setVisible(visible);
}

void JEnity::addBulletAnimation(engine::Animation* animation) {
  // Health reaches zero before isDead is set at the end of die, so both are tested; otherwise a
  // late hit could hang a new picture on a dying monster.
  if (isDead || hp <= 0) return;
  if (!hitPictures) {
    hitPictures = HitPictures::create();
    sprite->addChild(hitPictures);
  }
  const engine::Size body = bodySize();
  hitPictures->show(animation, {body.width * 0.5f, body.height * 0.5f});
}

void JEnity::addBulletLastAnimation(engine::Animation* animation) {
  if (isDead || hp <= 0) return;
  // Only the first call builds the picture and plays its animation; later calls just show the same
  // sprite again, whatever animation they pass.
  if (!hitEffect) {
    const engine::Size body = bodySize();
    hitEffect = engine::Sprite::create();
    hitEffect->setPosition(body.width * 0.5f, body.height * 0.5f);
    sprite->addChild(hitEffect);
    hitEffect->runAction(engine::Animate::create(animation));
  }
  hitEffect->setVisible(true);
}

void JEnity::removeBulletLastAnimation() {
  // Hidden rather than removed, so the next hit can reuse it; the pointer is null before the first
  // such hit and after death.
  if (hitEffect) hitEffect->setVisible(false);
}
