// Gold with its floating labels, and lives with the goal character on the
// exit and its counter.

#include "building_test_support.h"
#include "game/app/sound_ids.h"

namespace {

using building_test::BuildingTest;
using engine::Vec2;

// The exit of the test map is the cell (11, 5).
const Vec2 kGoalAt{460, 220};

// Later matches overwrite earlier ones, so the last child at the label's z-order wins. Returns
// null when there is no label, which the tests use to check that one is gone.
engine::Sprite* newestGoldLabel(GameRunLayer* layer) {
  engine::Sprite* found = nullptr;
  for (engine::Node* child : layer->gameLayer->children()) {
    if (child->localZOrder() == GameRunLayer::kZGoldLabel) found = dynamic_cast<engine::Sprite*>(child);
  }
  return found;
}

// One amount with the background picture and digit places it must produce.
struct LabelCase {
  int amount;
  const char* background;
  std::vector<float> digitX;  // least significant digit first
};

class GoldLabel : public BuildingTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GoldLabel, BackgroundGrowsWithTheAmountAndTheDigitsRunRightToLeft) {
  const LabelCase& c = GetParam();
  play(0);
  const Vec2 where{200, 150};
  // Starting gold is 300, so the state and the title's text must both show 300 plus the amount,
  // whatever the label does.
  layer->addMoney(c.amount, where);
  EXPECT_EQ(state()["gold"].GetInt(), 300 + c.amount);
  EXPECT_EQ(layer->levelTitle->goldText->string(), std::to_string(300 + c.amount));

  engine::Sprite* label = newestGoldLabel(layer);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isFrameDisplayed(frame(c.background)));
  EXPECT_EQ(label->position(), where);
  const auto& digits = label->children();
  ASSERT_EQ(digits.size(), c.digitX.size());
  std::string text = std::to_string(c.amount);
  for (size_t i = 0; i < digits.size(); ++i) {
    EXPECT_EQ(digits[i]->position(), Vec2(c.digitX[i], 7.5f)) << "digit " << i;
    // Digit sprites run from the right, so the text is indexed from its end. For 150, sprite 0
    // shows the 0 at 26.5, sprite 1 the 5 at 11.5 and sprite 2 the 1 at −3.5, each 15 further
    // left.
    std::string name = "common_number5_" + std::string(1, text[text.size() - 1 - i]) + ".png";
    EXPECT_TRUE(static_cast<engine::Sprite*>(digits[i])->isFrameDisplayed(frame(name))) << name;
  }

  // Half way it has risen half its way and its digits fade with it.
  frames(30);
  // The full rise is 30 points in 60 frames, half a point a frame, so the tolerance allows about
  // one frame of drift. The opacity below loses about 4 a frame and gets a similar margin.
  EXPECT_NEAR(label->position().y, where.y + 15, 0.6);
  EXPECT_NEAR(digits[0]->opacity(), 127, 6);
  EXPECT_EQ(digits[0]->opacity(), label->opacity());
  // Together with the 30 above this makes 62 frames, just past the label's one second.
  frames(32);
  EXPECT_EQ(newestGoldLabel(layer), nullptr) << "the label is removed after one second";
}

// Digits are 16 points wide and overlap by one.
INSTANTIATE_TEST_SUITE_P(Amounts, GoldLabel,
                         ::testing::Values(LabelCase{5, "bggold1.png", {20.5f}},
                                           LabelCase{99, "bggold1.png", {20.5f, 5.5f}},
                                           LabelCase{150, "bggold2.png", {26.5f, 11.5f, -3.5f}},
                                           LabelCase{1000, "bggold3.png", {32.5f, 17.5f, 2.5f, -12.5f}}));

TEST_F(BuildingTest, SpendingLowersTheGoldWithoutALabel) {
  play(0);
  // The limit is inclusive: exactly the gold in hand is enough, one more is not.
  EXPECT_TRUE(GameRunLayer::isEnoughMoney(300));
  EXPECT_FALSE(GameRunLayer::isEnoughMoney(301));
  layer->costMoney(120);
  EXPECT_EQ(state()["gold"].GetInt(), 180);
  EXPECT_EQ(layer->levelTitle->goldText->string(), "180");
  EXPECT_EQ(newestGoldLabel(layer), nullptr);
}

// A missing goal counts as not showing the picture, so the check fails instead of reading through
// null.
bool shows(engine::Sprite* goal, const std::string& name) {
  return goal && goal->isFrameDisplayed(engine::SpriteFrameCache::instance().spriteFrameByName(name));
}

// Ten lives show the first look, 7 and 6 the second, 5 and 1 the third. The steps run in order on
// one level, each starting from the lives the last one left.
TEST_F(BuildingTest, TheGoalLooksWorseAsLivesGoAndTheTenthLifeEndsTheLevel) {
  play(0);
  ASSERT_NE(layer->goalSprite.get(), nullptr);
  EXPECT_EQ(layer->goalSprite->position(), kGoalAt);
  EXPECT_EQ(layer->goalPosition, kGoalAt);
  struct Step { int cost; int lives; const char* frame; };
  // The negative cost gives lives back and is capped: 7 + 10 stops at 10, and the goal returns to
  // its first look.
  for (const Step& s : {Step{3, 7, "second_2_stand1.png"}, Step{-10, 10, "second_1_stand1.png"},
                        Step{4, 6, "second_2_stand1.png"}, Step{1, 5, "second_3_stand1.png"},
                        Step{4, 1, "second_3_stand1.png"}}) {
    layer->costLife(s.cost, false);
    frames(1);
    EXPECT_EQ(layer->lives, s.lives);
    EXPECT_TRUE(shows(layer->goalSprite.get(), s.frame)) << s.lives << " lives";
    EXPECT_FALSE(state()["gameOver"].GetBool());
  }
  // Five steps ran but only four took lives; the one that gave lives back is silent.
  EXPECT_EQ(timesPlayed(sound_id::kLifeLost), 4);

  layer->costLife(1, false);
  auto s = state();
  EXPECT_EQ(s["lives"].GetInt(), 0);
  EXPECT_TRUE(s["gameOver"].GetBool());
  EXPECT_FALSE(s["wonLevel"].GetBool());
  EXPECT_TRUE(s["paused"].GetBool());
  // A further loss after the end must leave the count at 0, not −2.
  layer->costLife(2, false);
  EXPECT_EQ(layer->lives, 0) << "lives never go below 0";
}

TEST_F(BuildingTest, TheLivesCounterStandsBesideTheGoalAndShowsTheLives) {
  play(0);
  ASSERT_NE(layer->lifeBadge, nullptr);
  // The offset is taken from the goal's lower left corner, half of its 40 points away from the
  // centre: 460 − 20 + 25 = 465 and 220 − 20 + 60 = 260.
  EXPECT_EQ(layer->lifeBadge->position(), kGoalAt + Vec2(25, 60) - Vec2(20, 20));
  EXPECT_EQ(layer->lifeBadge->localZOrder(), GameRunLayer::kZLifeBadge);
  // "10": the 0 first, at 36 − (16 − 3), then the 1 another 13 to the left.
  const auto& digits = layer->lifeBadge->children();
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_EQ(digits[0]->position(), Vec2(23, 8));
  EXPECT_EQ(digits[1]->position(), Vec2(10, 8));
  EXPECT_TRUE(static_cast<engine::Sprite*>(digits[0])->isFrameDisplayed(frame("common_number6_0.png")));
  layer->costLife(3, false);
  // Going from 10 to 7 must drop the second digit as well as change the first.
  ASSERT_EQ(layer->lifeBadge->childCount(), 1u);
  EXPECT_TRUE(static_cast<engine::Sprite*>(layer->lifeBadge->children()[0])
                  ->isFrameDisplayed(frame("common_number6_7.png")));
}

TEST_F(BuildingTest, GoalStyleOneIsMirroredWithItsCounterLowerAndStyleTwoHasNoGoal) {
  play(1);
  ASSERT_NE(layer->goalSprite.get(), nullptr);
  EXPECT_TRUE(layer->goalSprite->isFlippedX());
  // The counter's offset is −7 here instead of 60, so it stands at (465, 193), 67 points lower
  // than in the first style.
  EXPECT_EQ(layer->lifeBadge->position(), kGoalAt + Vec2(25, -7) - Vec2(20, 20));
  play(2);
  EXPECT_EQ(layer->goalSprite.get(), nullptr);
  EXPECT_EQ(layer->lifeBadge, nullptr);
  // With neither goal nor counter present, losing all ten lives must still end the level.
  layer->costLife(10, false);
  EXPECT_TRUE(state()["gameOver"].GetBool());
}

TEST_F(BuildingTest, ATapOnTheGoalPlaysItsHitWithoutCostingALife) {
  play(0);
  // Kept only to compare addresses later. The goal's sprite is replaced when its animation changes
  // back, so goalSprite has to be read afresh each time.
  engine::Sprite* before = layer->goalSprite.get();
  tap(kGoalAt);
  frames(1);
  EXPECT_TRUE(shows(layer->goalSprite.get(), "second_1_hit1.png"));
  EXPECT_EQ(layer->lives, 10);
  EXPECT_EQ(timesPlayed(sound_id::kLifeLost), 0);
  // The goal takes the tap, so no build cursor opens on its cell.
  EXPECT_FALSE(layer->buildCursor->isVisible());
  frames(31);
  EXPECT_NE(layer->goalSprite.get(), before);
  EXPECT_TRUE(shows(layer->goalSprite.get(), "second_1_stand1.png")) << "after its five hit frames the goal stands again";
}

}  // namespace
