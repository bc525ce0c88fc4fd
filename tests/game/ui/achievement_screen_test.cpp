// The achievement screen over a small achievement table: which
// achievements each tab lists and in what order (the next to earn per
// sequence number; completed ones by date), how the rows of two stack up,
// what one slot shows, and the points total.

#include <rapidjson/document.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/snapshot.h"
#include "dialog_test_support.h"
#include "engine/render/label.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/loading_bar.h"
#include "game/data/task_manger.h"
#include "game/ui/achievement_item_cell.h"
#include "game/ui/game_achievement_sence.h"

namespace {

using namespace dialog_test;

// The first five tags are looked up inside a slot of a cell with findByTag. The two tab images are
// looked up from the screen with widgetIn and handed to pageClick.
constexpr int kSlotPanelTag = 1299;
constexpr int kProgressTextTag = 1355;
constexpr int kDateTag = 1340;
constexpr int kProgressBarTag = 1318;
constexpr int kCompletedTag = 1310;
constexpr int kCompletedTabImage = 1288;
constexpr int kInProgressTabImage = 1282;

// Ids 1 and 2 are a sequence of pets built (targets 1 and 5); 3 is kills
// (sequence 1), 4 sales (sequence 2), 5 crazy forms (sequence 3). Each
// description key names its id, so a slot's label tells which one it shows.
const char* kAchievements = R"({
  "0": [1, "n1", "achieve_icon_0.png", 0, 3, 1, -1, -1, 10, "desc1", "UI/UI/achievement/ach_0.png"],
  "1": [2, "n2", "achieve_icon_1.png", 0, 3, 5, -1, -1, 20, "desc2", "UI/UI/achievement/ach_1.png"],
  "2": [3, "n3", "achieve_icon_2.png", 1, 2, 120, -1, -1, 40, "desc3", "UI/UI/achievement/ach_2.png"],
  "3": [4, "n4", "achieve_icon_3.png", 2, 4, 2, -1, -1, 80, "desc4", "UI/UI/achievement/ach_3.png"],
  "4": [5, "n5", "achieve_icon_4.png", 3, 1, 3, -1, -1, 160, "desc5", "UI/UI/achievement/ach_4.png"]
})";

struct Shown {
  int id;
  std::string date;  // empty when the snapshot gives none
  // With this, EXPECT_EQ can compare whole lists of Shown: the ids, the dates and the order all
  // have to match.
  bool operator==(const Shown&) const = default;
};

// Adds the achievement table and folder to the dialog fixture. A test calls open() first, since
// state() and shown() read the snapshot of whichever scene is running, while rows() and cellsOf()
// walk the nodes of the screen they are given.
class AchievementScreenTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    namespace fs = std::filesystem;
    // The base fixture copies only the UI folder into the temporary asset root, so this one has to
    // be added after the base SetUp. The folder name is spelled the same on both sides of the
    // copy.
    fs::copy(fs::path(TW_ASSET_DIR) / "achievemient", dir.path() / "achievemient", fs::copy_options::recursive);
    achievementConfig.Parse(kAchievements);
    ASSERT_FALSE(achievementConfig.HasParseError());
  }
  void TearDown() override {
    // The table is emptied before the shared TaskManger loads again, so that load does not see
    // this test's rows. Both steps come before the base TearDown, which closes the profile store.
    achievementConfig.SetNull();
    TaskManger::shareTaskManger()->loadAchievement();
    DialogTest::TearDown();
  }

  // The stored progress of each achievement id, then the screen as the map opens it.
  GameAchievementSence* open(const std::vector<std::pair<int, int>>& progress) {
    TaskManger* tasks = TaskManger::shareTaskManger();
    // Progress is written before loadAchievement runs and before the scene is built. Only the ids
    // passed in are written; the others keep what the store already holds.
    for (auto [id, value] : progress) tasks->setAchievementCompleteInfo(id, value);
    tasks->loadAchievement();
    engine::Director::instance().replaceScene(GameAchievementSence::scene(0));
    // replaceScene leaves the new scene pending until the main loop runs, so without these frames
    // runningScene() would still be the old one.
    runFrames(2);
    engine::Scene* scene = engine::Director::instance().runningScene();
    // Null when there is no running scene or its first child is of another type, so callers check
    // the result before using it.
    return scene ? dynamic_cast<GameAchievementSence*>(scene->children().front()) : nullptr;
  }

  static rapidjson::Document state() {
    rapidjson::Document snapshot;
    snapshot.Parse(desktop::snapshotJson().c_str());
    rapidjson::Document state;
    // A deep copy into the returned document's own allocator: the values in `snapshot` are freed
    // when this function returns.
    state.CopyFrom(snapshot["state"], state.GetAllocator());
    return state;
  }

  static std::vector<Shown> shown() {
    std::vector<Shown> list;
    // Kept in a named local because the loop walks an array inside it; a temporary document could
    // be destroyed before the first entry is read.
    rapidjson::Document s = state();
    for (const auto& entry : s["shown"].GetArray()) {
      list.push_back({entry["id"].GetInt(), entry.HasMember("date") ? entry["date"].GetString() : ""});
    }
    return list;
  }

  // What the table's cells show, top row first: per slot the description
  // key of its achievement, or "-" for an empty right slot.
  static std::vector<std::string> rows(GameAchievementSence* screen) {
    // Each row is kept with the height of its cell, because the order in which cells are found
    // need not be their order on screen.
    std::vector<std::pair<float, std::string>> found;
    for (AchievementItemCell* cell : cellsOf(screen)) {
      std::string row;
      for (engine::Node* child : cell->children()) {
        auto* slot = dynamic_cast<engine::Widget*>(child);
        engine::Widget* panel = slot ? slot->findByTag(kSlotPanelTag) : nullptr;
        if (!panel) continue;
        std::string text = "-";
        for (engine::Node* part : panel->children()) {
          // Visibility is tested here rather than by skipping the slot, so a hidden slot still
          // yields "-" even if its label holds a text. A lone achievement thus reads "desc4 -".
          if (auto* label = dynamic_cast<engine::Label*>(part); label && slot->isVisible()) text = label->string();
        }
        row += row.empty() ? text : " " + text;
      }
      found.push_back({cell->worldBoundingBox().origin.y, row});
    }
    // World y grows upwards, so the largest y is the top row.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::string> texts;
    for (auto& [y, row] : found) texts.push_back(row);
    return texts;
  }

  // Searches depth first through the whole subtree, so cells are found however deeply the table
  // nests them.
  static std::vector<AchievementItemCell*> cellsOf(engine::Node* node) {
    std::vector<AchievementItemCell*> cells;
    for (engine::Node* child : node->children()) {
      if (auto* cell = dynamic_cast<AchievementItemCell*>(child)) cells.push_back(cell);
      for (AchievementItemCell* inner : cellsOf(child)) cells.push_back(inner);
    }
    return cells;
  }

  static void showTab(GameAchievementSence* screen, int imageTag) {
    engine::Widget* image = widgetIn(screen, imageTag);
    ASSERT_NE(image, nullptr);
    // Calls the handler directly with the tab's image, so touch dispatch plays no part in these
    // tests.
    screen->pageClick(image);
    runFrames(1);
  }
};

// The list takes the first unfinished id of each sequence, walking up from sequence 0, and ends at
// the first sequence that is all done. With id 4 done, sequences 0 and 1 give ids 1 and 3, then
// sequence 2 ends the walk and id 5 is not listed.
TEST_F(AchievementScreenTest, InProgressListsTheNextToEarnOfEachSequenceUntilOneIsAllDone) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> progress;
    std::vector<Shown> inProgress;
  } cases[] = {
      {"fresh profile", {}, {{1, ""}, {3, ""}, {4, ""}, {5, ""}}},
      {"first of sequence 0 done", {{1, 1}}, {{2, ""}, {3, ""}, {4, ""}, {5, ""}}},
      {"all of sequence 0 done", {{1, 1}, {2, 5}}, {}},
      {"sequence 1 done", {{3, 120}}, {{1, ""}}},
      {"sequence 2 done", {{4, 2}}, {{1, ""}, {3, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one profile store, so progress from the case before is cleared first.
    for (int id = 1; id <= 5; ++id) TaskManger::shareTaskManger()->setAchievementCompleteInfo(id, 0);
    GameAchievementSence* screen = open(c.progress);
    ASSERT_NE(screen, nullptr);
    rapidjson::Document s = state();
    EXPECT_STREQ(s["screen"].GetString(), "achievements");
    EXPECT_EQ(s["tab"].GetInt(), GameAchievementSence::kInProgressTab);
    EXPECT_EQ(shown(), c.inProgress);
  }
}

TEST_F(AchievementScreenTest, AFreshProfileHasNothingCompletedAndNoPoints) {
  GameAchievementSence* screen = open({});
  ASSERT_NE(screen, nullptr);
  showTab(screen, kCompletedTabImage);
  EXPECT_EQ(state()["tab"].GetInt(), GameAchievementSence::kCompletedTab);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(state()["points"].GetInt(), 0);
  // The points are checked on the label as well as in the snapshot.
  auto* points = dynamic_cast<engine::AtlasLabel*>(widgetIn(screen, 1278));
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->string(), "0");
  EXPECT_TRUE(rows(screen).empty());
}

TEST_F(AchievementScreenTest, FourInProgressReadInTheOrderOfTheWalk) {
  GameAchievementSence* screen = open({});
  ASSERT_NE(screen, nullptr);
  // The walk gives 1, 3, 4, 5, which fill each row from left to right before the next row starts.
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"desc1 desc3", "desc4 desc5"}));
}

TEST_F(AchievementScreenTest, CompletedReadNewestDateFirstAndAnOddOneStandsAloneAtTheBottomLeft) {
  TaskManger* tasks = TaskManger::shareTaskManger();
  // Dates are stored before open(), which loads the achievements and builds the screen.
  tasks->setAchievementCompleteTime(1, "2026/03/01");
  tasks->setAchievementCompleteTime(3, "2026/01/15");
  // Completed without a stored date: it shows the default one.
  GameAchievementSence* screen = open({{1, 1}, {3, 120}, {4, 2}});
  ASSERT_NE(screen, nullptr);
  showTab(screen, kCompletedTabImage);
  EXPECT_EQ(shown(), (std::vector<Shown>{{1, "2026/03/01"}, {3, "2026/01/15"}, {4, "2014/07/25"}}));
  EXPECT_EQ(rows(screen), (std::vector<std::string>{"desc1 desc3", "desc4 -"}));
  // The points are the ninth value of each completed row: ids 1, 3 and 4 give 130.
  EXPECT_EQ(state()["points"].GetInt(), 10 + 40 + 80);

  showTab(screen, kInProgressTabImage);
  // Id 2 is next in sequence 0; sequence 1 is all done with id 3, so the walk ends there.
  EXPECT_EQ(shown(), (std::vector<Shown>{{2, ""}}));
}

TEST_F(AchievementScreenTest, ASlotShowsProgressOrTheDateAndTheCompletedMark) {
  GameAchievementSence* screen = open({{3, 30}, {1, 1}});
  ASSERT_NE(screen, nullptr);
  // The expectations below sit inside conditions, so these flags make the test fail if no slot
  // ever met them.
  bool sawProgress = false, sawDone = false;
  auto check = [&](GameAchievementSence* s) {
    for (AchievementItemCell* cell : cellsOf(s)) {
      for (engine::Node* child : cell->children()) {
        auto* slot = dynamic_cast<engine::Widget*>(child);
        if (!slot || !slot->isVisible()) continue;
        auto* progress = dynamic_cast<engine::AtlasLabel*>(slot->findByTag(kProgressTextTag));
        auto* bar = dynamic_cast<engine::LoadingBar*>(slot->findByTag(kProgressBarTag));
        auto* date = dynamic_cast<engine::AtlasLabel*>(slot->findByTag(kDateTag));
        engine::Widget* mark = slot->findByTag(kCompletedTag);
        ASSERT_TRUE(progress && bar && date && mark);
        if (progress->isVisible() && progress->string() == "30/120") {
          sawProgress = true;
          // 30 of 120 is 25 percent. Only id 3 has a target of 120, so the text "30/120" picks out
          // its slot.
          EXPECT_FLOAT_EQ(bar->percent(), 25);
          EXPECT_TRUE(bar->isVisible());
          EXPECT_FALSE(date->isVisible());
          EXPECT_FALSE(mark->isVisible());
        }
        if (date->isVisible()) {
          sawDone = true;
          EXPECT_EQ(date->string(), "2014/07/25");
          EXPECT_TRUE(mark->isVisible());
          EXPECT_FALSE(bar->isVisible());
          EXPECT_FALSE(progress->isVisible());
        }
      }
    }
  };
  check(screen);
  showTab(screen, kCompletedTabImage);
  check(screen);
  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(sawDone);
}

// Every shipped description, in the slot as the screen shows it, ends
// inside the slot's picture: the label wraps only at 150 points, further
// than a slot leaves it, so each line as written must fit.
TEST_F(AchievementScreenTest, EveryShippedDescriptionEndsInsideItsSlot) {
  namespace fs = std::filesystem;
  const fs::path config = fs::path(TW_TEST_DATA_DIR) / ".." / ".." / "assets" / "config";
  rapidjson::Document achievements;
  // Parsed into a local document, so achievementConfig keeps the small table of the fixture.
  achievements.Parse(testing_support::readText((config / "achievement.json").string()).c_str());
  // Replaces the small language table, and has to happen before localised() looks up a
  // description.
  useShippedTexts();
  ASSERT_TRUE(achievements.IsObject());
  ASSERT_TRUE(languageConfig.IsObject());
  AchievementItemCell* cell = AchievementItemCell::create();
  ASSERT_NE(cell, nullptr);
  for (const auto& row : achievements.GetObject()) {
    AchievementItem item;
    item.descriptionKey = row.value[9].GetString();
    const std::string text = localised(item.descriptionKey);
    SCOPED_TRACE(item.descriptionKey + ": " + text);
    // One cell is refilled for each row of the table, with no second achievement, so only its
    // first slot matters.
    cell->updataCellInfo(item, nullptr);
    engine::Widget* slot = nullptr;
    engine::Label* label = nullptr;
    for (engine::Node* child : cell->children()) {
      auto* root = dynamic_cast<engine::Widget*>(child);
      engine::Widget* panel = root ? root->findByTag(kSlotPanelTag) : nullptr;
      // Keeps the first slot panel found and ignores the later one.
      if (!panel || slot) continue;
      slot = panel;
      for (engine::Node* part : panel->children()) {
        if (auto* found = dynamic_cast<engine::Label*>(part)) label = found;
      }
    }
    ASSERT_NE(label, nullptr);
    // The label's box is in the panel's coordinates, which start at 0 on the left, so the panel's
    // width is its right edge.
    const float right = slot->boundingBox().size.width;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      // Each written line is measured in a label of its own, with the same font and size but no
      // wrap width, so a line that is too long shows its full width.
      const float width = engine::Label::create(line, label->fontName(), label->fontSize())->contentSize().width;
      EXPECT_LE(label->boundingBox().minX() + width, right - 4) << "\"" << line << "\" runs out of the slot";
    }
  }
}

TEST_F(AchievementScreenTest, BackGoesToTheWorldMapOnce) {
  GameAchievementSence* screen = open({});
  ASSERT_NE(screen, nullptr);
  screen->backClick();
  engine::Scene* map = engine::Director::instance().pendingScene();
  ASSERT_NE(map, nullptr);
  // The first call has left the map pending and no frame has run since, so this call arrives in
  // the middle of the change. Comparing the pointers shows that the pending scene was not replaced
  // by another map.
  screen->backClick();  // during the scene change
  EXPECT_EQ(engine::Director::instance().pendingScene(), map) << "no second scene change";
  runFrames(1);
  ASSERT_EQ(engine::Director::instance().runningScene(), map);
  EXPECT_EQ(map->children().front()->typeName(), "CharacterSence");
}

}  // namespace
