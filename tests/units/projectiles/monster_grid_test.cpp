// The battle's grid of monsters: open, a look at a point or a circle meets
// exactly the monsters a walk of the whole list meets, in the list's order;
// monsters entering while it is open come after the others; a list that no
// longer matches what it opened over is walked whole.

#include <vector>

#include "game/units/area_hits.h"
#include "kinds_test_support.h"

namespace {

using engine::Vec2;
using kinds_test::KindTest;

class MonsterGridTest : public KindTest {
 protected:
  // A crowd over the whole field and past its edges, some standing on the
  // same spot, some scaled so their drawn box is not their content box.
  void fillCrowd() {
    for (int i = 0; i < 90; ++i) {
      const Vec2 at{static_cast<float>((i * 37) % 560) - 40, static_cast<float>((i * 53) % 400) - 40};
      JEnity* monster = addMonster(at, i);
      if (i % 7 == 0) monster->sprite->setScale(1.7f);
      if (i % 11 == 0) monster->isDead = true;
    }
    addMonster({200, 200}, 90);
    addMonster({200, 200}, 91);
  }

  // The monsters a circle and a point reach, as the look finds them.
  std::vector<JEnity*> circleHits(Vec2 centre, int radius) {
    std::vector<JEnity*> hits;
    forEachMonsterInCircle(layer, centre, radius, [&](JEnity* monster) { hits.push_back(monster); });
    return hits;
  }
  std::vector<JEnity*> pointHits(Vec2 p) {
    std::vector<JEnity*> hits;
    forEachMonsterNear(layer, pointReach(p), [&](JEnity* monster) {
      if (spriteBoxContains(*monster, p)) hits.push_back(monster);
    });
    return hits;
  }
};

TEST_F(MonsterGridTest, OpenGridMeetsWhatTheWholeListMeetsInItsOrder) {
  fillCrowd();
  struct Look {
    Vec2 at;
    int radius;  // 0: a point
  };
  // Points, circles small and large, and the negative radius of a broken row.
  constexpr int kRadii[] = {0, 45, 90, 135, -40};
  std::vector<Look> looks;
  for (int x = -60, n = 0; x <= 560; x += 23) {
    for (int y = -60; y <= 400; y += 29, ++n) {
      looks.push_back({{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.25f}, kRadii[n % 5]});
    }
  }
  looks.push_back({{200, 200}, 0});
  looks.push_back({{200, 200}, 1000});
  std::vector<std::vector<JEnity*>> walked;
  for (const Look& look : looks) walked.push_back(look.radius ? circleHits(look.at, look.radius) : pointHits(look.at));

  layer->monsterGrid.open(layer->monsters);
  size_t reachedSome = 0;
  for (size_t i = 0; i < looks.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "look " << i << " at " << looks[i].at.x << ", " << looks[i].at.y);
    const Look& look = looks[i];
    EXPECT_EQ(look.radius ? circleHits(look.at, look.radius) : pointHits(look.at), walked[i]);
    if (!walked[i].empty()) ++reachedSome;
  }
  layer->monsterGrid.close();
  EXPECT_GT(reachedSome, looks.size() / 3) << "the looks must reach monsters to show anything";
}

TEST_F(MonsterGridTest, MonstersEnteringWhileOpenComeAfterTheOthers) {
  JEnity* first = addMonster({100, 100}, 0);
  JEnity* second = addMonster({300, 100}, 0);
  layer->monsterGrid.open(layer->monsters);
  std::vector<JEnity*> met;
  forEachMonsterInCircle(layer, {200, 100}, 150, [&](JEnity* monster) {
    met.push_back(monster);
    // A death that brings a monster onto the field in the middle of the look.
    if (monster == first) addMonster({200, 100}, 0);
  });
  layer->monsterGrid.close();
  ASSERT_EQ(met.size(), 3u);
  EXPECT_EQ(met[0], first);
  EXPECT_EQ(met[1], second);
  EXPECT_EQ(met[2], layer->monsters.back().get());
}

TEST_F(MonsterGridTest, ListShorterThanWhatItOpenedOverIsWalkedWhole) {
  addMonster({100, 100}, 0);
  addMonster({400, 300}, 0);
  layer->monsterGrid.open(layer->monsters);
  const std::vector<JEnity*> fewer{layer->monsters.back().get()};
  std::vector<size_t> visited;
  layer->monsterGrid.forEachNear(pointReach({400, 300}), fewer, [&](size_t i) { visited.push_back(i); });
  layer->monsterGrid.close();
  EXPECT_EQ(visited, std::vector<size_t>{0});
}

}  // namespace
