// A tower's timed states: the crazy form bought with a crazy item, the
// attack prop's boost, and the charm marker of a fascination monster.

#include <filesystem>

#include "engine/assets/armature_data.h"
#include "engine/render/armature.h"
#include "game/app/sound_ids.h"
#include "tower_test_support.h"

namespace {

using engine::Vec2;
using tower_test::TowerTest;

// The tests rely on the tower's 100-point range around this spot, so a monster 60 points away is
// well within reach.
constexpr Vec2 kTowerAt{200, 160};
constexpr int kPop = 100;
// The pop tower's crazy forms last 4 s.
constexpr int kCrazyFrames = 240;

// Counts direct children only. Each comparison adds 0 or 1, so markers stacked under one name are
// counted separately.
int childrenNamed(engine::Node* node, const std::string& name) {
  int count = 0;
  for (engine::Node* child : node->children()) count += child->name() == name;
  return count;
}

// Looks at the first child of that name and stops there. The result is null when no child matches
// and also when the match is not an armature.
engine::Armature* armatureNamed(engine::Node* node, const std::string& name) {
  for (engine::Node* child : node->children()) {
    if (child->name() == name) return dynamic_cast<engine::Armature*>(child);
  }
  return nullptr;
}

// Follows one tower through the whole cycle. The plain record has damage 10, range 100 and
// interval 1.51 s; the crazy one has 50, 150 and 0.5 s, so each value shows which record is in
// force.
TEST_F(TowerTest, TheCrazyFormSpendsAnItemTakesItsRecordAndRevertsAfterItsTime) {
  JTower* tower = buildTower(kPop, kTowerAt);
  layer->levelTitle->updataCrazyItemCount(2);  // two collected in this level
  tower->enterCrazyStatus();
  EXPECT_TRUE(tower->isCrazy);
  EXPECT_EQ(layer->levelTitle->crazyShown, 1);
  EXPECT_EQ(tower->damage, 50);
  EXPECT_EQ(tower->range, 150);
  EXPECT_FLOAT_EQ(tower->attackInterval, 0.5f);
  EXPECT_EQ(tower->level, 0) << "the crazy record carries the level to return to";
  EXPECT_EQ(childrenNamed(tower, "lvup"), 1);
  EXPECT_EQ(childrenNamed(tower, "lvup2"), 1);
  EXPECT_EQ(timesPlayed(sound_id::kCrazy), 1);
  EXPECT_EQ(timesPlayed(sound_id::kCrazyVoice), 1);

  tower->enterCrazyStatus();
  EXPECT_EQ(layer->levelTitle->crazyShown, 1) << "already crazy: no second item spent";

  // 238 steps stay just short of the 240-frame limit. The three below bring the total to 241, just
  // past it.
  step(tower, kCrazyFrames - 2);
  EXPECT_TRUE(tower->isCrazy);
  step(tower, 3);
  EXPECT_FALSE(tower->isCrazy);
  EXPECT_EQ(tower->damage, 10);
  EXPECT_EQ(tower->range, 100);
  EXPECT_FLOAT_EQ(tower->attackInterval, 1.51f);
  EXPECT_EQ(childrenNamed(tower, "lvup"), 0);
  EXPECT_EQ(childrenNamed(tower, "lvup2"), 0);
}

// The step counts match the normal-speed test although each step gets speed factor 2. If the timer
// ran on game time, the form would be gone after about 120 steps.
TEST_F(TowerTest, TheCrazyFormLastsTheSameRealTimeAtDoubleSpeed) {
  JTower* tower = buildTower(kPop, kTowerAt);
  layer->levelTitle->updataCrazyItemCount(1);
  tower->enterCrazyStatus();
  step(tower, kCrazyFrames - 2, 2);
  EXPECT_TRUE(tower->isCrazy);
  step(tower, 3, 2);
  EXPECT_FALSE(tower->isCrazy);
}

TEST_F(TowerTest, AnUpgradedTowerReturnsToItsLevelAfterTheCrazyForm) {
  JTower* tower = buildTower(kPop, kTowerAt);
  // Enough to pay for the upgrade. A refused upgrade would leave the tower at level 0 and spoil
  // the checks on the return.
  levelGold = 1000;
  tower->upgradeAction();
  layer->levelTitle->updataCrazyItemCount(1);
  tower->enterCrazyStatus();
  // A level 1 tower gets 60 here where a level 0 tower gets 50, so the crazy record depends on the
  // level held before.
  EXPECT_EQ(tower->damage, 60);
  step(tower, kCrazyFrames + 1);
  EXPECT_FALSE(tower->isCrazy);
  EXPECT_EQ(tower->level, 1);
  EXPECT_EQ(tower->damage, 20);
}

TEST_F(TowerTest, WithoutACrazyItemNothingHappens) {
  JTower* tower = buildTower(kPop, kTowerAt);
  // The shown count is what crazyAction has to respect: at zero it must leave both the record and
  // the children alone.
  layer->levelTitle->crazyShown = 0;
  tower->crazyAction();
  EXPECT_FALSE(tower->isCrazy);
  EXPECT_EQ(tower->damage, 10);
  EXPECT_EQ(childrenNamed(tower, "lvup"), 0);
}

TEST_F(TowerTest, ACrazyTowerOpensNoRingAndShowsNoHint) {
  JTower* tower = buildTower(kPop, kTowerAt);
  layer->levelTitle->updataCrazyItemCount(1);
  // The same sum pays for this tower's upgrade in other tests, so lack of gold cannot be why the
  // hint stays hidden.
  levelGold = 1000;
  tower->enterCrazyStatus();
  tower->setSelected(true, layer);
  frames(14);
  EXPECT_FALSE(tower->upgradeButtonNode->isVisible());
  EXPECT_FALSE(tower->radar->isVisible());
  EXPECT_FALSE(tower->upgradeHintShown);
}

TEST_F(TowerTest, TheAttackBoostRaisesDamageForItsTimeAndAnUpgradeResetsIt) {
  JTower* tower = buildTower(kPop, kTowerAt);
  // The first argument is a factor in ten-thousandths and the second a time in seconds: 10 * 15000
  // / 10000 gives 15, for 120 steps.
  tower->propAtkActive(15000, 2);
  EXPECT_EQ(tower->damage, 15);
  EXPECT_EQ(childrenNamed(tower, "attack"), 1);

  levelGold = 1000;
  tower->upgradeAction();
  EXPECT_EQ(tower->damage, 20) << "the new record's damage, without the boost";
  frames(20);  // let the upgrade effect end
  // The upgrade drops the extra damage but not the clock: 119 steps leave boost time and 121 use
  // it up. Running out must then keep the 20 and not bring back the 10 from before the boost.
  step(tower, 119);
  EXPECT_GT(tower->boostTime, 0);
  step(tower, 2);
  EXPECT_LE(tower->boostTime, 0);
  EXPECT_EQ(tower->damage, 20);
}

// With the game's own boost animation: it appears, stands by while the
// boost lasts and goes away once its disappearing movement is over.
TEST_F(TowerTest, TheBoostAnimationAppearsStandsByAndLeavesWhenTheBoostEnds) {
  const std::string file = "ccseffect/attack/attack.ExportJson";
  std::filesystem::create_directories(root.path() / "ccseffect/attack");
  std::filesystem::copy_file(std::string(TW_ASSET_DIR) + "/" + file, root.path() / file);
  // The data has to be registered before the boost starts, since the armature created then is
  // expected not to be empty.
  ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFile(file));

  JTower* tower = buildTower(kPop, kTowerAt);
  tower->propAtkActive(15000, 3);
  engine::Armature* boost = armatureNamed(tower, "attack");
  ASSERT_NE(boost, nullptr);
  ASSERT_FALSE(boost->isEmpty());
  EXPECT_EQ(boost->animation().currentMovementName(), "attack_appear");
  // Advances the animation without stepping the tower, so the 3 s boost has not begun to run down.
  // That is why the full 181 steps are still needed below.
  frames(120);
  EXPECT_EQ(boost->animation().currentMovementName(), "attack_standby");

  step(tower, 3 * 60 + 1);
  // Damage falls back at once, while the node stays a child until its last movement has played.
  EXPECT_EQ(tower->damage, 10);
  EXPECT_EQ(boost->animation().currentMovementName(), "attack_disappear");
  frames(180);
  EXPECT_EQ(childrenNamed(tower, "attack"), 0);
  // The manager is shared by the whole process, so the entry is taken out again before other tests
  // run.
  engine::ArmatureDataManager::instance().removeArmatureFile(file);
}

TEST_F(TowerTest, TheBoostEndsAtTheSameRealTimeAtDoubleSpeed) {
  JTower* tower = buildTower(kPop, kTowerAt);
  tower->propAtkActive(20000, 1);
  // 59 steps keep the doubled damage and 61 end it, although each carries speed factor 2.
  step(tower, 59, 2);
  EXPECT_EQ(tower->damage, 20);
  step(tower, 2, 2);
  EXPECT_EQ(tower->damage, 10);
}

TEST_F(TowerTest, ACharmedTowerIdlesUnderItsMarkerUntilTheCrazyFormCuresIt) {
  JTower* tower = buildTower(kPop, kTowerAt);
  // In range and alive, so only the charm can explain a tower that does not fire.
  addMonster(kTowerAt + Vec2(0, 60), 1);
  tower->canAttack = false;
  tower->showFascationAnimation();
  EXPECT_EQ(childrenNamed(tower, "sleep"), 1);
  // 120 steps are 2 s, longer than the plain 1.51 s interval, so a tower free to attack would have
  // fired by now.
  EXPECT_TRUE(step(tower, 120).empty());
  EXPECT_EQ(tower->target.get(), nullptr);

  layer->levelTitle->updataCrazyItemCount(1);
  tower->enterCrazyStatus();
  EXPECT_TRUE(tower->canAttack);
  EXPECT_EQ(childrenNamed(tower, "sleep"), 0);
  EXPECT_FALSE(step(tower, 1).empty()) << "the crazy form's 0.5 s interval is already due";
}

TEST_F(TowerTest, TheTutorialHoldsBackTheButtonsItIsNotAbout) {
  JTower* tower = buildTower(kPop, kTowerAt);
  levelGold = 1000;
  layer->levelTitle->updataCrazyItemCount(1);
  // Gold and a crazy item are both at hand, so only the guide step can refuse the two actions. A
  // refusal must also cost nothing.
  layer->guideStep = 4;  // teaching the crazy form
  tower->upgradeAction();
  EXPECT_EQ(tower->level, 0);
  EXPECT_EQ(levelGold, 1000);
  layer->guideStep = 3;  // teaching the upgrade
  tower->crazyAction();
  EXPECT_FALSE(tower->isCrazy);
  EXPECT_EQ(layer->levelTitle->crazyShown, 1);
}

TEST_F(TowerTest, RemovingTheCharmMarkerTakesEveryMarker) {
  JTower* tower = buildTower(kPop, kTowerAt);
  tower->showFascationAnimation();
  // Markers pile up under the same name, so removal has to go on past the first match.
  tower->showFascationAnimation();
  EXPECT_EQ(childrenNamed(tower, "sleep"), 2);
  tower->removeFascationAnimation();
  EXPECT_EQ(childrenNamed(tower, "sleep"), 0);
}

}  // namespace
