// The level lock and hearts panels: the numbers they show, the hearts
// countdown crediting hearts to the second, the refill for diamonds with
// enough and too few, the hearts panel opened over another panel, and both
// panels' shipped messages inside their areas.

#include <rapidjson/document.h>

#include <algorithm>

#include "desktop/snapshot.h"
#include "dialog_test_support.h"
#include "engine/platform/clock.h"
#include "engine/render/color_layer.h"
#include "engine/render/label.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "game/ui/nor_dialog.h"
#include "game/ui/ui_game_lack_token_layer.h"
#include "game/ui/ui_game_lock_layer.h"

namespace {

using namespace dialog_test;

constexpr int kStarsTag = 696;
constexpr int kNeedTag = 695;
constexpr int kLockCloseTag = 700;
constexpr int kMinutesTag = 724;
constexpr int kSecondsTag = 723;
constexpr int kRefillTag = 725;
constexpr int kHeartsCloseTag = 719;
constexpr int kNoticeOkTag = 1264;
// A fixed wall clock, so the countdown reads the same on every run.
constexpr int kNow = 1'700'000'000;

const char* kPanelTexts = R"({
  "warning_1": ["", "", "Out of hearts."],
  "warning_2": ["", "", "Not enough stars."],
  "warning_5": ["", "", "Not enough diamonds."]
})";

std::string labelText(engine::Node* panel, int tag) {
  auto* label = dynamic_cast<engine::AtlasLabel*>(widgetIn(panel, tag));
  return label ? label->string() : "<no label " + std::to_string(tag) + ">";
}

// The summary a snapshot gives of the open panel of `kind` (null when none).
rapidjson::Document panelSummary(const char* kind) {
  rapidjson::Document snapshot;
  snapshot.Parse(desktop::snapshotJson().c_str());
  rapidjson::Document summary;
  const auto& state = snapshot["state"];
  if (!state.HasMember("panels")) return summary;
  for (const auto& panel : state["panels"].GetArray()) {
    if (std::string(kind) == panel["panel"].GetString()) summary.CopyFrom(panel, summary.GetAllocator());
  }
  return summary;
}

class PanelTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    languageConfig.Parse(kPanelTexts);
    engine::Clock::instance().setFrozen(true);
    engine::Clock::instance().setNow(kNow);
  }
  void TearDown() override {
    engine::Clock::instance().setFrozen(false);
    DialogTest::TearDown();
  }

  static UserManger* user() { return UserManger::shareUserManger(); }

  // The profile as the map would find it: `hearts` stored with their
  // period started `secondsAgo`, and `diamonds` in the wallet.
  void prepareProfile(int hearts, int secondsAgo, int diamonds) {
    user()->setLovingHeartCount(hearts);
    user()->setLovingHearTime(kNow - secondsAgo);
    user()->updateDiamond(diamonds - user()->getItemCountByID(0));
  }

  template <typename Panel>
  Panel* open() {
    Panel* panel = Panel::create();
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panel->addMaskLayer(screen);
    screen->addChild(panel, kDialogZOrder);
    panel->loadAppearAniton();
    runFrames(kAnimationFrames);
    return panel;
  }

  static void advanceClock(int seconds) {
    engine::Clock::instance().advance(seconds);
    runFrames(1);
  }

  std::string countdown(engine::Node* panel) {
    return labelText(panel, kMinutesTag) + ":" + labelText(panel, kSecondsTag);
  }

  bool panelIsUp() const { return !childrenOfType<UIGameLackTokenLayer>(screen).empty(); }
  size_t masksOnScreen() const { return childrenOfType<engine::ColorLayer>(screen).size(); }
};

// The panels with their shipped messages: the message stays in the area its
// layout keeps for it and overlaps none of the panel's numbers or buttons.
class ShippedPanelTexts : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    useShippedTexts();
    ASSERT_TRUE(languageConfig.IsObject());
  }

  static void collect(engine::Node* node, std::vector<engine::Label*>& labels, std::vector<engine::Node*>& parts) {
    for (engine::Node* child : node->children()) {
      if (!child->isVisible()) continue;
      if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
      if (dynamic_cast<engine::AtlasLabel*>(child) || dynamic_cast<engine::Button*>(child)) parts.push_back(child);
      collect(child, labels, parts);
    }
  }

  // The label showing the text of `key`, against every other label, number
  // and button of the panel.
  static void expectMessageClear(engine::Node* panel, const char* key) {
    std::vector<engine::Label*> labels;
    std::vector<engine::Node*> parts;
    collect(panel, labels, parts);
    auto shown = std::find_if(labels.begin(), labels.end(),
                              [&](engine::Label* label) { return label->string() == localised(key); });
    ASSERT_NE(shown, labels.end()) << "no label shows " << key;
    const engine::Rect message = (*shown)->worldBoundingBox();
    for (engine::Label* other : labels) {
      if (other != *shown) parts.push_back(other);
    }
    ASSERT_FALSE(parts.empty());
    // Within the area the layout keeps for it, to the point.
    const engine::Rect area = (*shown)->parent()->worldBoundingBox();
    EXPECT_GE(message.minY(), area.minY() - 1) << "runs out of its area at the bottom";
    EXPECT_LE(message.maxY(), area.maxY() + 1) << "runs out of its area at the top";
    EXPECT_GE(message.minX(), area.minX() - 1);
    EXPECT_LE(message.maxX(), area.maxX() + 1);
    for (engine::Node* part : parts) {
      EXPECT_FALSE(message.intersects(part->worldBoundingBox()))
          << part->typeName() << " " << part->tag() << " lies under the message";
    }
  }
};

TEST_F(ShippedPanelTexts, TheLockPanelsMessageLeavesItsNumbersAndButtonClear) {
  auto* panel = open<UIGameLockLayer>();
  ASSERT_NE(panel, nullptr);
  panel->setStarsProgress(22, 30);
  expectMessageClear(panel, "warning_2");
}

TEST_F(ShippedPanelTexts, TheHeartsPanelsMessageLeavesItsCountdownAndButtonsClear) {
  prepareProfile(0, 60, 0);
  auto* panel = open<UIGameLackTokenLayer>();
  ASSERT_NE(panel, nullptr);
  runFrames(2);
  expectMessageClear(panel, "warning_1");
}

TEST_F(PanelTest, TheLockPanelShowsTheStarsCollectedAndNeeded) {
  struct Case {
    int stars, need;
    const char *shownStars, *shownNeed;
  } cases[] = {
      {22, 30, "22", "30"},
      {0, 5, "0", "5"},
      // Early in the campaign the map's total is below zero (each level not
      // reached counts -1); the font has no minus sign, so it shows 0.
      {-12, 4, "0", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    auto* panel = open<UIGameLockLayer>();
    ASSERT_NE(panel, nullptr);
    panel->setLockLevel(11);
    panel->setStarsProgress(c.stars, c.need);
    EXPECT_EQ(labelText(panel, kStarsTag), c.shownStars);
    EXPECT_EQ(labelText(panel, kNeedTag), c.shownNeed);
    rapidjson::Document summary = panelSummary("lock");
    ASSERT_TRUE(summary.IsObject());
    EXPECT_EQ(summary["stars"].GetInt(), c.stars);
    EXPECT_EQ(summary["need"].GetInt(), c.need);
    EXPECT_EQ(summary["level"].GetInt(), 11);
    tap(widgetIn(panel, kLockCloseTag));
    runFrames(kAnimationFrames);
    EXPECT_EQ(screen->childCount(), 0u) << "the panel and its mask are gone";
  }
}

TEST_F(PanelTest, ASecondTapOnCloseWhileTheLockPanelGoesDoesNothing) {
  auto* panel = open<UIGameLockLayer>();
  ASSERT_NE(panel, nullptr);
  engine::Widget* close = widgetIn(panel, kLockCloseTag);
  tap(close);
  runFrames(3);
  EXPECT_TRUE(panel->closing());
  tap(close);
  runFrames(kAnimationFrames);
  EXPECT_EQ(screen->childCount(), 0u);
}

TEST_F(PanelTest, TheHeartsCountdownCreditsAHeartToTheSecond) {
  prepareProfile(0, 1190, 0);
  auto* panel = open<UIGameLackTokenLayer>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(countdown(panel), "00:10");
  rapidjson::Document summary = panelSummary("hearts");
  ASSERT_TRUE(summary.IsObject());
  EXPECT_STREQ(summary["countdown"].GetString(), "00:10");
  EXPECT_EQ(summary["price"].GetInt(), 60);

  advanceClock(10);  // the period has just run out: not yet a heart
  EXPECT_EQ(countdown(panel), "00:00");
  EXPECT_EQ(user()->getKeyValueInt("heartLeftCount", -1), 0);

  advanceClock(1);
  EXPECT_EQ(countdown(panel), "19:59");
  EXPECT_EQ(user()->getKeyValueInt("heartLeftCount", -1), 1);
  EXPECT_EQ(user()->getKeyValueInt("useHeartTime", -1), kNow - 1190 + 1200);

  advanceClock(1);
  EXPECT_EQ(countdown(panel), "19:58");
  EXPECT_TRUE(panelIsUp());
}

TEST_F(PanelTest, EachElapsedPeriodAddsOneHeartAndFiveHeartsCloseThePanel) {
  prepareProfile(2, 1100, 0);
  auto* panel = open<UIGameLackTokenLayer>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(countdown(panel), "01:40");

  // Two periods run out while the panel is open (the game was in the
  // background, say): two hearts, and the heart time moved on by two periods.
  advanceClock(100 + 1200 + 600);
  EXPECT_EQ(user()->getKeyValueInt("heartLeftCount", -1), 4);
  EXPECT_EQ(countdown(panel), "10:00");
  EXPECT_TRUE(panelIsUp());

  advanceClock(601);
  EXPECT_EQ(user()->getKeyValueInt("heartLeftCount", -1), 5);
  EXPECT_TRUE(panel->closing()) << "full hearts close the panel as its close button does";
  runFrames(kAnimationFrames);
  EXPECT_FALSE(panelIsUp());
  EXPECT_EQ(masksOnScreen(), 0u);
}

TEST_F(PanelTest, RefillingTakesSixtyDiamondsAndFillsTheHeartsOnce) {
  for (int diamonds : {60, 75}) {
    SCOPED_TRACE(diamonds);
    prepareProfile(0, 30, diamonds);
    auto* panel = open<UIGameLackTokenLayer>();
    ASSERT_NE(panel, nullptr);
    engine::Widget* refill = widgetIn(panel, kRefillTag);
    ASSERT_NE(refill, nullptr);
    tap(refill);
    runFrames(3);
    tap(refill);  // while the panel goes: no second charge
    EXPECT_EQ(user()->getItemCountByID(0), diamonds) << "charged when the panel has gone";
    runFrames(kAnimationFrames);
    EXPECT_EQ(user()->getItemCountByID(0), diamonds - 60);
    EXPECT_EQ(user()->getLoveingheartCount(), 5);
    EXPECT_FALSE(panelIsUp());
    EXPECT_EQ(masksOnScreen(), 0u);
  }
}

TEST_F(PanelTest, TooFewDiamondsRaiseANoticeOverThePanelAndChangeNothing) {
  prepareProfile(0, 30, 59);
  auto* panel = open<UIGameLackTokenLayer>();
  ASSERT_NE(panel, nullptr);
  tap(widgetIn(panel, kRefillTag));
  std::vector<NorDialog*> notices = childrenOfType<NorDialog>(screen);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->content(), "Not enough diamonds.");
  EXPECT_EQ(screen->children().back(), notices[0]) << "the notice is drawn over the panel";
  runFrames(kAnimationFrames);
  tap(widgetIn(notices[0], kNoticeOkTag));
  runFrames(kAnimationFrames);
  EXPECT_TRUE(childrenOfType<NorDialog>(screen).empty()) << "the notice takes its own OK";
  EXPECT_TRUE(panelIsUp());
  EXPECT_FALSE(panel->closing());
  EXPECT_EQ(user()->getItemCountByID(0), 59);
  EXPECT_EQ(user()->getKeyValueInt("heartLeftCount", -1), 0);
}

TEST_F(PanelTest, APanelOpensTheHeartsPanelOverItself) {
  prepareProfile(0, 30, 0);
  auto* opener = open<UIGameLockLayer>();
  ASSERT_NE(opener, nullptr);
  opener->loadLockOfTokenLayer();
  engine::Scene* scene = engine::Director::instance().runningScene();
  std::vector<UIGameLackTokenLayer*> hearts = childrenOfType<UIGameLackTokenLayer>(scene);
  ASSERT_EQ(hearts.size(), 1u) << "the hearts panel goes on the running scene";
  EXPECT_EQ(childrenOfType<engine::ColorLayer>(opener).size(), 1u) << "its mask dims the opener";
  runFrames(kAnimationFrames);
  EXPECT_STREQ(panelSummary("hearts")["countdown"].GetString(), "19:30") << "reported from the scene too";

  // Its notice still shows over it, though it is not on the screen layer.
  tap(widgetIn(hearts[0], kRefillTag));
  EXPECT_EQ(childrenOfType<NorDialog>(scene).size(), 1u);
  EXPECT_EQ(scene->children().back()->typeName(), "NorDialog");
  runFrames(kAnimationFrames);
  tap(widgetIn(childrenOfType<NorDialog>(scene)[0], kNoticeOkTag));
  runFrames(kAnimationFrames);

  tap(widgetIn(hearts[0], kHeartsCloseTag));
  runFrames(kAnimationFrames);
  EXPECT_TRUE(childrenOfType<UIGameLackTokenLayer>(scene).empty());
  EXPECT_TRUE(childrenOfType<engine::ColorLayer>(opener).empty());
}

}  // namespace
