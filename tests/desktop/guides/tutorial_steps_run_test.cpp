// Each level's tutorial in the real executable, headless, from a fresh
// profile: a player who taps whatever the snapshot's `guide` names (once it
// has been on screen for a moment) sees the cards and the highlighted steps
// in the level's order, fires the prop a lesson points at and has the gift
// box of a pet it meets opened; started again
// on the same profile, a level shows its first card again only when its
// guide is one shown on every visit.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "game/data/user_manger.h"
#include "support/host_process.h"
#include "support/live_host.h"

namespace {

using testing_support::LiveHost;
using testing_support::TempDir;

struct TutorialCase {
  int level;
  std::vector<std::string> cards;  // "teach<n>", "newPet" or "newProp", in order
  std::vector<int> steps;          // the highlighted steps with no card over them
  int startLives;
  int firedSkill;  // the prop the lesson has the player fire, -1 for none
  int openedBox;   // the gift box that meeting the level's pet opens, -1 for none
  bool showsAgain;
};

// Whether the profile the runs left records gift box `box` as opened.
bool boxOpened(const TempDir& dir, int box) {
  engine::SettingsStore& store = engine::SettingsStore::instance();
  EXPECT_TRUE(store.open(dir.file("save/profile.db")));
  const bool opened = UserManger::shareUserManger()->boxHaveOpen(box);
  store.close();
  return opened;
}

void PrintTo(const TutorialCase& c, std::ostream* out) { *out << "level " << c.level; }

// The open tutorial card's name, empty when none is open.
std::string cardOf(const rapidjson::Value& state) {
  if (!state.HasMember("panels")) return "";
  for (const auto& panel : state["panels"].GetArray()) {
    const std::string kind = panel["panel"].GetString();
    if (panel["closing"].GetBool()) continue;
    if (kind == "teach") return "teach" + std::to_string(panel["teach"].GetInt());
    if (kind == "newPet" || kind == "newProp") return kind;
  }
  return "";
}

template <typename T>
void addIfNew(std::vector<T>& seen, const T& value) {
  if (seen.empty() || seen.back() != value) seen.push_back(value);
}

struct Followed {
  std::vector<std::string> cards;
  std::vector<int> steps;
  int startLives = -1;
  bool skillCooling = false;
};

// Follows the tutorial until nothing has been asked of the player for two
// seconds after the last expected card and step, or the level ends.
Followed follow(LiveHost& host, const TutorialCase& c) {
  Followed seen;
  std::string lastAsk;
  int quietRounds = 0;
  for (int round = 0; round < 240 && quietRounds < 4; ++round) {
    const rapidjson::Value* state = host.stateAfter(0.5);
    if (!state) continue;
    if (seen.startLives < 0) seen.startLives = (*state)["lives"].GetInt();
    if (!(*state)["result"].IsNull()) break;
    if (c.firedSkill >= 0) seen.skillCooling = (*state)["hud"]["skills"][c.firedSkill]["coolingDown"].GetBool();
    const std::string card = cardOf(*state);
    const rapidjson::Value& guide = (*state)["guide"];
    if (!card.empty()) addIfNew(seen.cards, card);
    if (card.empty() && guide.IsObject()) addIfNew(seen.steps, guide["step"].GetInt());
    const std::string ask = guide.IsObject() ? card + "/" + std::to_string(guide["step"].GetInt()) : "";
    const bool allSeen = seen.cards.size() >= c.cards.size() && seen.steps.size() >= c.steps.size();
    quietRounds = ask.empty() && allSeen && !(*state)["paused"].GetBool() ? quietRounds + 1 : 0;
    // A player looks before touching: a tap only once the same request is
    // still there half a second later.
    if (!ask.empty() && ask == lastAsk) {
      auto [x, y] = testing_support::guideCentre(guide);
      host.tap(x, y);
    }
    lastAsk = ask;
  }
  return seen;
}

// The first card the level opens within its first seconds, empty for none.
std::string firstCard(LiveHost& host) {
  for (int round = 0; round < 8; ++round) {
    const rapidjson::Value* state = host.stateAfter(0.5);
    if (!state) continue;
    std::string card = cardOf(*state);
    if (!card.empty()) return card;
  }
  return "";
}

class TutorialSteps : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialSteps, FollowOneAnotherFromAFreshProfileAndComeBackOnlyWhereAlwaysShown) {
  const TutorialCase& c = GetParam();
  TempDir dir;
  const std::vector<std::string> args = {"--seed", "1", "--level", std::to_string(c.level)};
  {
    LiveHost host(dir, args);
    Followed seen = follow(host, c);
    EXPECT_EQ(seen.cards, c.cards);
    EXPECT_EQ(seen.steps, c.steps);
    EXPECT_EQ(seen.startLives, c.startLives);
    if (c.firedSkill >= 0) {
      EXPECT_TRUE(seen.skillCooling) << "the lesson's prop was not fired";
    }
    EXPECT_EQ(host.finish(), 0) << testing_support::readText(host.outputFile());
  }
  if (c.openedBox >= 0) {
    EXPECT_TRUE(boxOpened(dir, c.openedBox));
  }
  LiveHost again(dir, args);
  EXPECT_EQ(firstCard(again), c.showsAgain ? c.cards.front() : "");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialSteps,
    ::testing::Values(TutorialCase{1, {"newPet"}, {}, 10, -1, 0, false},
                      TutorialCase{2, {"teach5", "newProp"}, {}, 10, -1, -1, true},
                      TutorialCase{3, {"newPet", "teach6"}, {6}, 10, -1, 1, false},
                      TutorialCase{4, {"newProp", "teach9"}, {90}, 1, 1, -1, true},
                      TutorialCase{10, {"teach7"}, {}, 10, -1, -1, false},
                      TutorialCase{13, {"newProp", "teach11"}, {90}, 10, 3, -1, true}),
    [](const ::testing::TestParamInfo<TutorialCase>& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
