// The one-button notice raised by any screen: what OK does for each text,
// once, after the disappear animation.

#include "dialog_test_support.h"
#include "game/ui/nor_dialog.h"

namespace {

using namespace dialog_test;

// Has to be the name the dialog posts under; with another name the observer would hear nothing and
// the checks for no posts would pass without meaning.
constexpr const char* kSkillBuy = "com.qarvo.td.skillBuy";

class NorDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Keeps the text of each post in order, so a test can check both what was sent and how often.
    engine::NotificationCenter::instance().addObserver(
        this, kSkillBuy, [this](engine::Ref* object) { skillBuyPosts.push_back(engine::StringRef::textOf(object)); });
  }

  // Raised the way start-up and the screens raise notices.
  NorDialog* notice(const std::string& text) {
    screen->addDialogWithTypeAndContent(text);
    std::vector<NorDialog*> dialogs = childrenOfType<NorDialog>(screen);
    // Expecting exactly one notice also shows that the one from an earlier round of a loop has
    // really gone.
    EXPECT_EQ(dialogs.size(), 1u);
    runFrames(kAnimationFrames);
    return dialogs.empty() ? nullptr : dialogs.front();
  }

  // Taps OK twice, the second time while the dialog disappears.
  void pressOkTwice(NorDialog* dialog) {
    // The button is looked up once and the same pointer is tapped twice, which works because the
    // dialog stays alive until its disappear animation ends.
    engine::Widget* ok = widgetIn(dialog, NorDialog::kOkButtonTag);
    ASSERT_NE(ok, nullptr);
    tap(ok);
    // Three frames are fewer than the animation takes, so the second tap meets a dialog that is
    // still on its way out.
    runFrames(3);
    tap(ok);
  }

  std::vector<std::string> skillBuyPosts;
};

TEST_F(NorDialogTest, TheTamperingNoticeEndsTheApplicationAfterItsDisappearAnimation) {
  // The notice carries no type, just text, so the dialog knows what OK means from the localised
  // wording; the test must pass exactly that wording.
  NorDialog* dialog = notice(localised("pop_7"));
  ASSERT_NE(dialog, nullptr);
  pressOkTwice(dialog);
  // Even after two taps the application may not end yet; that has to wait until the animation is
  // over.
  EXPECT_FALSE(engine::Director::instance().isEnding());
  runFrames(kAnimationFrames);
  EXPECT_TRUE(engine::Director::instance().isEnding());
  EXPECT_TRUE(skillBuyPosts.empty());
}

TEST_F(NorDialogTest, LockedSkillNoticesTellTheHudOnceAndRemoveThemselves) {
  for (const char* key : {"warning_16", "warning_17", "warning_18", "warning_19"}) {
    SCOPED_TRACE(key);
    // The list belongs to the fixture and outlives each round, so the post from the previous key
    // is dropped first.
    skillBuyPosts.clear();
    NorDialog* dialog = notice(localised(key));
    ASSERT_NE(dialog, nullptr);
    pressOkTwice(dialog);
    EXPECT_TRUE(skillBuyPosts.empty()) << "posted before the dialog has gone";
    runFrames(kAnimationFrames);
    // One entry after two taps proves that the action ran once, and the text "4" that it carried
    // the right payload.
    EXPECT_EQ(skillBuyPosts, std::vector<std::string>{"4"});
    EXPECT_EQ(screen->childCount(), 0u) << "the dialog and its mask are removed";
    EXPECT_FALSE(engine::Director::instance().isEnding());
  }
}

TEST_F(NorDialogTest, AnyOtherTextJustCloses) {
  // The last text is a bare key instead of its translation. It must simply close, which shows that
  // the dialog compares the localised wording and not the key.
  for (const std::string& text : {std::string("Not enough diamonds"), std::string(), std::string("warning_17")}) {
    SCOPED_TRACE(text);
    NorDialog* dialog = notice(text);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->content(), text);
    pressOkTwice(dialog);
    runFrames(kAnimationFrames);
    EXPECT_EQ(screen->childCount(), 0u);
    EXPECT_TRUE(skillBuyPosts.empty());
    EXPECT_FALSE(engine::Director::instance().isEnding());
  }
}

TEST_F(NorDialogTest, WithNoScreenRunningNoNoticeIsRaised) {
  // Leaves the director without a running scene. The layer below belongs to no scene, and the call
  // has to give up without adding the notice to that layer instead.
  engine::Director::instance().reset();
  BaseLayer* offScreen = BaseLayer::create();
  offScreen->addDialogWithTypeAndContent("nobody sees this");
  EXPECT_EQ(offScreen->childCount(), 0u);
}

}  // namespace
