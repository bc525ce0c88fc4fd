// The one-button notice raised by any screen: what OK does for each text,
// once, after the disappear animation; and every shipped notice and
// question, in its dialog, between the title and the buttons.

#include <initializer_list>

#include "dialog_test_support.h"
#include "game/ui/choose_dialog.h"
#include "game/ui/nor_dialog.h"

namespace {

using namespace dialog_test;

// The observer in SetUp listens under this name. If it differed from the name the dialog posts,
// skillBuyPosts would stay empty: the locked skill test would fail, while the tests that expect no
// post would still pass.
constexpr const char* kSkillBuy = "com.qarvo.td.skillBuy";

class NorDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Each post appends its text, so the vector keeps both the number and the order of posts, and
    // a second post from a second tap would show as an extra element.
    engine::NotificationCenter::instance().addObserver(
        this, kSkillBuy, [this](engine::Ref* object) { skillBuyPosts.push_back(engine::StringRef::textOf(object)); });
  }

  // Raised the way start-up and the screens raise notices.
  NorDialog* notice(const std::string& text) {
    screen->addDialogWithTypeAndContent(text);
    std::vector<NorDialog*> dialogs = childrenOfType<NorDialog>(screen);
    // Exactly one dialog may be on the screen, so a test that calls this in a loop must close or
    // remove the previous notice first. The check is not fatal because a fatal one needs a void
    // function; callers assert on the returned pointer instead.
    EXPECT_EQ(dialogs.size(), 1u);
    runFrames(kAnimationFrames);
    return dialogs.empty() ? nullptr : dialogs.front();
  }

  // Taps OK twice, the second time while the dialog disappears.
  void pressOkTwice(NorDialog* dialog) {
    engine::Widget* ok = widgetIn(dialog, NorDialog::kOkButtonTag);
    ASSERT_NE(ok, nullptr);
    tap(ok);
    // Few enough frames that the dialog is still disappearing, so `ok` still points at a live
    // button for the second tap.
    runFrames(3);
    tap(ok);
  }

  std::vector<std::string> skillBuyPosts;
};

TEST_F(NorDialogTest, TheTamperingNoticeEndsTheApplicationAfterItsDisappearAnimation) {
  NorDialog* dialog = notice(localised("pop_7"));
  ASSERT_NE(dialog, nullptr);
  pressOkTwice(dialog);
  EXPECT_FALSE(engine::Director::instance().isEnding());
  runFrames(kAnimationFrames);
  EXPECT_TRUE(engine::Director::instance().isEnding());
  EXPECT_TRUE(skillBuyPosts.empty());
}

TEST_F(NorDialogTest, LockedSkillNoticesTellTheHudOnceAndRemoveThemselves) {
  for (const char* key : {"warning_16", "warning_17", "warning_18", "warning_19"}) {
    SCOPED_TRACE(key);
    // The vector outlives a pass of the loop; without this the second key would find two entries.
    skillBuyPosts.clear();
    NorDialog* dialog = notice(localised(key));
    ASSERT_NE(dialog, nullptr);
    pressOkTwice(dialog);
    EXPECT_TRUE(skillBuyPosts.empty()) << "posted before the dialog has gone";
    runFrames(kAnimationFrames);
    // Comparing the whole vector checks text and count together: if both taps counted, it would
    // hold "4" twice.
    EXPECT_EQ(skillBuyPosts, std::vector<std::string>{"4"});
    EXPECT_EQ(screen->childCount(), 0u) << "the dialog and its mask are removed";
    EXPECT_FALSE(engine::Director::instance().isEnding());
  }
}

TEST_F(NorDialogTest, AnyOtherTextJustCloses) {
  // The last text is a bare key, not its localised message. It must just close, which shows that
  // the dialog picks its action by the displayed text.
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
  engine::Director::instance().reset();
  BaseLayer* offScreen = BaseLayer::create();
  offScreen->addDialogWithTypeAndContent("nobody sees this");
  EXPECT_EQ(offScreen->childCount(), 0u);
}

// The shipped texts of every notice and question, each in its dialog: the
// message must lie between the title and the buttons.
class ShippedDialogTexts : public NorDialogTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, then the shipped texts. If the assertion below fails, the test
    // body is skipped.
    NorDialogTest::SetUp();
    useShippedTexts();
    ASSERT_TRUE(languageConfig.IsObject());
  }

  // Where the message sits against the title and the buttons of `dialog`.
  void expectBetweenTitleAndButtons(NorDialog* dialog, int titleTag, std::initializer_list<int> buttonTags) {
    std::vector<engine::Label*> labels = labelsIn(dialog);
    // With a single label in the dialog, the front one must be the message.
    ASSERT_EQ(labels.size(), 1u);
    const engine::Rect message = labels.front()->worldBoundingBox();
    engine::Node* title = widgetIn(dialog, titleTag);
    ASSERT_NE(title, nullptr);
    // Y grows upwards, so the message's top edge is held against the title's bottom edge. Touching
    // is allowed: with the title's bottom at 200, a top at 200 passes and 201 fails.
    EXPECT_LE(message.maxY(), title->worldBoundingBox().minY()) << "runs into the title";
    for (int tag : buttonTags) {
      engine::Node* button = widgetIn(dialog, tag);
      ASSERT_NE(button, nullptr);
      EXPECT_GE(message.minY(), button->worldBoundingBox().maxY()) << "runs under button " << tag;
    }
  }

  // Searches depth first, each child before its own descendants; `node` itself is not tested.
  static std::vector<engine::Label*> labelsIn(engine::Node* node) {
    std::vector<engine::Label*> found;
    for (engine::Node* child : node->children()) {
      if (auto* label = dynamic_cast<engine::Label*>(child)) found.push_back(label);
      for (engine::Label* inner : labelsIn(child)) found.push_back(inner);
    }
    return found;
  }
};

TEST_F(ShippedDialogTexts, EveryNoticeFitsItsFrame) {
  for (const char* key : {"pop_0", "pop_1", "pop_2", "pop_5", "pop_6", "pop_7", "warning_5", "warning_16",
                          "warning_17", "warning_18", "warning_19"}) {
    SCOPED_TRACE(key);
    NorDialog* dialog = notice(localised(key));
    ASSERT_NE(dialog, nullptr);
    expectBetweenTitleAndButtons(dialog, NorDialog::kTitleTag, {NorDialog::kOkButtonTag});
    // Removed directly rather than through OK, which would end the application for pop_7. The next
    // notice() then finds only its own dialog.
    screen->removeAllChildren(true);
  }
}

TEST_F(ShippedDialogTexts, EveryQuestionFitsItsFrame) {
  for (const char* key : {"warning_4", "warning_6", "warning_14", "warning_15"}) {
    SCOPED_TRACE(key);
    ChooseDialog* dialog = ChooseDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->addMaskLayer(screen);
    dialog->setDialogContent(localised(key), 0, 0);
    screen->addChild(dialog, kDialogZOrder);
    dialog->loadAppearAniton();
    // Lets the appear animation play out, so the boxes are measured at rest.
    runFrames(kAnimationFrames);
    expectBetweenTitleAndButtons(dialog, ChooseDialog::kTitleTag,
                                 {ChooseDialog::kNoButtonTag, ChooseDialog::kYesButtonTag});
    screen->removeAllChildren(true);
  }
}

}  // namespace
