// The first level's tutorial in the real executable, headless, fed one
// line at a time: a player who taps only the centre of the area the
// snapshot's `guide` names walks from the first card to the crazy form,
// a tap anywhere else changes nothing, and a second run on the same
// profile shows the tutorial no more.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "support/host_process.h"
#include "support/live_host.h"

namespace {

using testing_support::TempDir;

// Level 0 on the profile in dir/save, fed one line at a time.
class TutorialSession : public testing_support::LiveHost {
 public:
  explicit TutorialSession(const TempDir& dir) : LiveHost(dir, {"--level", "0"}) {}
};

struct Area {
  float x, y, width, height;
  float centreX() const { return x + width / 2; }
  float centreY() const { return y + height / 2; }
};

Area areaOf(const rapidjson::Value& guide) {
  const auto& r = guide["rect"].GetArray();
  return {r[0].GetFloat(), r[1].GetFloat(), r[2].GetFloat(), r[3].GetFloat()};
}

bool anyCrazyTower(const rapidjson::Value& state) {
  for (const auto& tower : state["towers"].GetArray()) {
    if (tower["crazy"].GetBool()) return true;
  }
  return false;
}

// A point well away from `area` on the 480 x 320 design area.
std::pair<float, float> awayFrom(const Area& area) {
  return {area.centreX() > 240 ? 40.0f : 440.0f, area.centreY() > 160 ? 60.0f : 260.0f};
}

// Everything a tap could change, as text: the step, the card, the build
// menu, the towers and the drops.
std::string progressOf(const rapidjson::Value& state) {
  std::string text = state["guide"].IsNull() ? "none" : std::to_string(state["guide"]["step"].GetInt());
  text += state["teach"].IsNull() ? "/-" : "/" + std::to_string(state["teach"].GetInt());
  text += state["buildMenuOpen"].GetBool() ? "/menu" : "/";
  for (const auto& tower : state["towers"].GetArray()) {
    text += "/t" + std::to_string(tower["level"].GetInt()) + (tower["crazy"].GetBool() ? "c" : "");
  }
  return text + "/d" + std::to_string(state["drops"].GetInt());
}

TEST(FirstLevelTutorialRun, TapsInsideTheHighlightPlayItThroughAndTapsOutsideDoNothing) {
  TempDir dir;
  std::vector<int> steps, cards;
  int outsideTapsChecked = 0;
  bool finished = false;
  {
    TutorialSession session(dir);
    for (int round = 0; round < 600 && !finished; ++round) {
      const rapidjson::Value* state = session.stateAfter(0.5);
      if (!state) continue;
      ASSERT_TRUE(state->HasMember("guide"));
      ASSERT_TRUE((*state)["result"].IsNull()) << "the level ended inside its tutorial";
      const rapidjson::Value& guide = (*state)["guide"];
      if (!(*state)["teach"].IsNull() && (cards.empty() || cards.back() != (*state)["teach"].GetInt())) {
        cards.push_back((*state)["teach"].GetInt());
      }
      if (guide.IsNull()) {
        finished = !steps.empty() && anyCrazyTower(*state);
        continue;
      }
      if (steps.empty() || steps.back() != guide["step"].GetInt()) steps.push_back(guide["step"].GetInt());
      const Area area = areaOf(guide);
      // Once at each new highlight, a tap elsewhere must leave everything as it was.
      if (static_cast<int>(steps.size()) + static_cast<int>(cards.size()) > outsideTapsChecked) {
        outsideTapsChecked = static_cast<int>(steps.size() + cards.size());
        const std::string before = progressOf(*state);
        auto [x, y] = awayFrom(area);
        session.tap(x, y);
        const rapidjson::Value* after = session.stateAfter(0.3);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(progressOf(*after), before) << "a tap at " << x << ", " << y << " outside the highlight counted";
        if ((*after)["guide"].IsNull()) continue;
      }
      session.tap(area.centreX(), area.centreY());
    }
    EXPECT_EQ(session.finish(), 0);
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(cards, (std::vector<int>{1, 2, 3, 4}));

  // The same profile again: the level starts with no card and no highlight.
  TutorialSession again(dir);
  const rapidjson::Value* state = nullptr;
  for (int round = 0; round < 20 && !state; ++round) state = again.stateAfter(0.5);
  ASSERT_NE(state, nullptr);
  state = again.stateAfter(6);
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE((*state)["guide"].IsNull());
  EXPECT_TRUE((*state)["teach"].IsNull());
  EXPECT_FALSE((*state)["paused"].GetBool()) << "the level should have started on its own";
}

}  // namespace
