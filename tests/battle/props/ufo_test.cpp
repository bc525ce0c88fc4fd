// The UFO of a UFO level: it rests over its door, moves only at the wave
// boundaries its gap and chance allow, flies to the other door and lands
// with a shake, charms the towers around it for its time, takes the
// monsters' door with it, and wins the level when it dies.

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/util.h"
#include "game/units/ufo_entity.h"
#include "props_test_support.h"
#include "support/log_capture.h"

namespace {

using engine::Vec2;
using props_test::PropsTest;

constexpr float kHover = 40;

class UfoTest : public PropsTest {
 protected:
  Vec2 door(int number) const {
    engine::MapObject start = layer->tileMap->object("logic", "start" + std::to_string(number));
    return Vec2(start.x + start.width / 2, start.y + start.height / 2) + layer->mapOrigin;
  }
  std::string phase() const { return state()["ufo"]["phase"].GetString(); }
};

TEST_F(UfoTest, UfoRestsOverDoorOneAtItsDepthAndNeverMovesByItself) {
  play(props_test::kUfoLevel);
  ASSERT_TRUE(layer->ufo);
  UFOEntity* ufo = layer->ufo.get();
  EXPECT_EQ(ufo->sprite->position(), door(1) + Vec2(0, kHover));
  EXPECT_EQ(ufo->sprite->localZOrder(), GameRunLayer::kZUfo);
  EXPECT_EQ(ufo->kind, 10001);
  EXPECT_EQ(ufo->ufoAnimation->armatureName(), "ufo_standby");
  // Its bar sits on the top centre of the resting body, its mark 5 above.
  const engine::Size body = ufo->sprite->contentSize();
  EXPECT_EQ(ufo->hpBar->position(), Vec2(body.width / 2, body.height));
  EXPECT_EQ(ufo->aimMark->position(), Vec2(body.width / 2, body.height + 5));
  EXPECT_EQ(std::count(layer->monsters.begin(), layer->monsters.end(), ufo), 1);

  const auto s = state();
  EXPECT_EQ(s["ufo"]["hp"].GetDouble(), 500);
  EXPECT_EQ(s["ufo"]["door"].GetInt(), 1);
  EXPECT_STREQ(s["ufo"]["phase"].GetString(), "resting");
  frames(120);
  EXPECT_EQ(ufo->sprite->position(), door(1) + Vec2(0, kHover)) << "a speed of 80 moves it nowhere";
  EXPECT_EQ(ufo->sprite->localZOrder(), GameRunLayer::kZUfo);
}

TEST_F(UfoTest, MovesAtBoundariesItsGapAndChanceAllow) {
  play(props_test::kUfoLevel);
  struct Case {
    int gap, chance;
    std::vector<bool> moves;  // at the boundaries before wave indices 0, 1, ...
  };
  const Case cases[] = {
      {2, 10000, {false, false, true, false, true, false, true}},
      {1, 10000, {false, true, true, true, true}},
      {0, 10000, {true, true, true}},
      {1, 0, {false, false, false, false, false}},  // a draw above 0 every time on this seed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << " chance " << c.chance);
    seedGameRandom(11);
    layer->ufoSkillGap = c.gap;
    layer->ufoSkillChance = c.chance;
    layer->lastUfoSkillWave = 0;
    for (size_t wave = 0; wave < c.moves.size(); ++wave) {
      EXPECT_EQ(layer->checkUFOSkill(static_cast<int>(wave)), c.moves[wave]) << "wave index " << wave;
    }
  }
}

TEST_F(UfoTest, FullCycleOverTheWavesSwitchesDoorsChargesTheTowersAndMovesTheMonstersDoor) {
  testing_support::LogCapture log;
  play(props_test::kUfoLevel);
  UFOEntity* ufo = layer->ufo.get();
  JTower* underDoorTwo = buildAt(10, 2);  // within 100 of the landing place
  JTower* farAway = buildAt(3, 6);

  // Gap 2 and a sure chance: moves before wave indices 2 and 4.
  std::vector<int> doorsOfNewMonsters;
  std::vector<std::string> phases;
  size_t seen = layer->monsters.size(), seenAtMoveStart = 0;
  bool buttonShownBeforeLanding = false, shookWhileFalling = false;
  std::vector<int> movesStartedAtWave;
  std::string last = "resting";
  for (int frame = 0; frame < 60 * 30 && !layer->gameOver; ++frame) {
    frames(1);
    const std::string now = phase();
    if (now != last) phases.push_back(now);
    if (now == "rising" && last != "rising") {
      movesStartedAtWave.push_back(layer->currentWave);
      seenAtMoveStart = layer->monsters.size();
    }
    // Until the next wave begins, only the landing brings the button back.
    if (now != "resting" && layer->monsters.size() == seenAtMoveStart && layer->callWaveButton->isVisible()) {
      buttonShownBeforeLanding = true;
    }
    if (now == "falling" && layer->gameLayer->runningActionCount() > 0) shookWhileFalling = true;
    for (; seen < layer->monsters.size(); ++seen) {
      Vec2 p = layer->monsters[seen]->sprite->position();
      doorsOfNewMonsters.push_back(p.x < 240 ? 1 : 2);
    }
    if (now == "resting" && movesStartedAtWave.size() == 1 && layer->charmActive) {
      EXPECT_FALSE(underDoorTwo->canAttack);
      EXPECT_TRUE(farAway->canAttack);
      EXPECT_EQ(ufo->sprite->position(), door(2) + Vec2(0, kHover));
      EXPECT_EQ(state()["ufo"]["door"].GetInt(), 2);
      EXPECT_EQ(state()["charmed"].GetInt(), 1);
    }
    last = now;
    if (movesStartedAtWave.size() == 2 && now == "resting") break;
  }
  const std::vector<std::string> cycle = {"rising", "flying", "falling", "resting"};
  std::vector<std::string> twoCycles = cycle;
  twoCycles.insert(twoCycles.end(), cycle.begin(), cycle.end());
  EXPECT_EQ(phases, twoCycles);
  // Wave 2 (index 1) has just spawned its last monster when the first move
  // starts; wave 4 when the second does.
  EXPECT_EQ(movesStartedAtWave, std::vector<int>({2, 4}));
  EXPECT_FALSE(buttonShownBeforeLanding) << "the call-wave button waits for the landing";
  EXPECT_TRUE(shookWhileFalling);
  EXPECT_EQ(ufo->sprite->position(), door(1) + Vec2(0, kHover)) << "back over door 1";
  EXPECT_EQ(ufo->sprite->rotation(), 0);
  EXPECT_EQ(ufo->ufoAnimation->armatureName(), "ufo_standby");
  // Waves 1 and 2 came through door 1, waves 3 and 4 through door 2, then door 1 again.
  ASSERT_GE(doorsOfNewMonsters.size(), 5u);
  EXPECT_EQ(std::vector<int>(doorsOfNewMonsters.begin(), doorsOfNewMonsters.begin() + 5),
            std::vector<int>({1, 1, 2, 2, 1}));
  const std::vector<std::string> lines = log.lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "enter ufo_fall complete"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "level ufo_fall complete"), 2);
}

TEST_F(UfoTest, LandingShowsTheCallWaveButtonAtTheNewDoorAndTheCharmLastsItsGameTime) {
  play(props_test::kUfoLevel);
  JTower* underDoorTwo = buildAt(10, 2);
  ASSERT_GT(framesUntil([&] { return layer->charmActive; }, 60 * 20), 0);
  EXPECT_TRUE(layer->callWaveButton->isVisible());
  EXPECT_EQ(layer->callWaveButton->position(), door(2));
  EXPECT_FALSE(underDoorTwo->canAttack);
  // 3 seconds of game time; at double speed 1.5 s.
  layer->levelTitle->speedFactor = 2;
  const int freed = framesUntil([&] { return underDoorTwo->canAttack; }, 600);
  EXPECT_NEAR(freed, 90, 1);
  EXPECT_FALSE(layer->charmActive);
  EXPECT_EQ(armaturesNamed(underDoorTwo, "sleep"), 0);
}

TEST_F(UfoTest, MoveDropsAnOrbAtItsDropChance) {
  play(props_test::kQuietUfoLevel);
  // Gap 1, drop chance 10000, chance 0: it would never move on its own.
  layer->ufoSkillChance = 10000;
  const Vec2 resting = layer->ufo->sprite->position();
  ASSERT_GT(framesUntil([&] { return phase() == "rising"; }, 60 * 10), 0);
  ASSERT_EQ(layer->dropItems.size(), 1u);
  EXPECT_EQ(layer->dropItems.front()->position(), resting);
}

TEST_F(UfoTest, DeathWinsTheLevelAndCutsAMoveShort) {
  play(props_test::kUfoLevel);
  ASSERT_GT(framesUntil([&] { return phase() == "flying"; }, 60 * 20), 0);
  JTower* underDoorTwo = buildAt(10, 2);
  layer->ufo->costHp(10000, layer, 100);
  EXPECT_TRUE(layer->gameOver);
  EXPECT_TRUE(layer->wonLevel);
  frames(120);
  const auto s = state();
  EXPECT_STREQ(s["ufo"]["phase"].GetString(), "dead");
  EXPECT_EQ(s["ufo"]["hp"].GetDouble(), -9500);
  EXPECT_TRUE(underDoorTwo->canAttack) << "no landing, no charm";
}

TEST_F(UfoTest, NormalLevelHasNoUfo) {
  play(props_test::kGiftLevel);
  EXPECT_FALSE(layer->ufo);
  EXPECT_TRUE(state()["ufo"].IsNull());
}

}  // namespace
