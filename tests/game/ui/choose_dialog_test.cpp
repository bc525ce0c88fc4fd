// The yes/no dialog: each answer reaches the delegate once, with the
// dialog's codes, after the disappear animation; a second tap while it
// closes does nothing; without a delegate it just closes.

#include "dialog_test_support.h"
#include "game/ui/choose_dialog.h"

namespace {

using namespace dialog_test;

// Every test opens its dialog through ask() on the screen layer from DialogTest and judges the
// closing by that layer's child count, since the dialog and its mask are its only children.
class ChooseDialogTest : public DialogTest {
 protected:
  // Opened the way a screen asks a question.
  ChooseDialog* ask(DialogDelegate* delegate, int dialogType, int contentId) {
    ChooseDialog* dialog = ChooseDialog::create();
    EXPECT_NE(dialog, nullptr);
    dialog->addMaskLayer(screen);
    dialog->setDelegate(delegate);
    // The type and content id mean nothing to these tests; they are numbers the delegate must get
    // back unchanged.
    dialog->setDialogContent(localised("warning_4"), dialogType, contentId);
    screen->addChild(dialog, kDialogZOrder);
    dialog->loadAppearAniton();
    // The appear animation has to finish before a test taps, so that the buttons are at rest in
    // their final places.
    runFrames(kAnimationFrames);
    return dialog;
  }
};

struct Press {
  const char* what;
  int first;   // tag tapped first
  int second;  // tag tapped while the dialog disappears
  bool yes;    // the answer the delegate hears
};

TEST_F(ChooseDialogTest, TheFirstAnswerReachesTheDelegateOnceAfterTheDisappearAnimation) {
  const Press presses[] = {
      {"yes", ChooseDialog::kYesButtonTag, ChooseDialog::kYesButtonTag, true},
      {"no", ChooseDialog::kNoButtonTag, ChooseDialog::kNoButtonTag, false},
      {"yes then no", ChooseDialog::kYesButtonTag, ChooseDialog::kNoButtonTag, true},
      {"no then yes", ChooseDialog::kNoButtonTag, ChooseDialog::kYesButtonTag, false},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(press.what);
    // A fresh recorder per press, so the count of one answer holds for this press alone. It
    // outlives its dialog, which is gone by the end of the loop body.
    RecordingDelegate delegate;
    ChooseDialog* dialog = ask(&delegate, 99, 7);
    engine::Widget* first = widgetIn(dialog, press.first);
    engine::Widget* second = widgetIn(dialog, press.second);
    ASSERT_TRUE(first && second);
    tap(first);
    // Three frames are a twentieth of a second, so the second tap lands while the dialog is still
    // disappearing. The answer must not have been given by then.
    runFrames(3);
    tap(second);
    EXPECT_TRUE(delegate.answers.empty()) << "told before the dialog has gone";
    runFrames(kAnimationFrames);
    ASSERT_EQ(delegate.answers.size(), 1u);
    // The first tap decides: "yes then no" must still report yes, and only once.
    EXPECT_EQ(delegate.answers[0].yes, press.yes);
    EXPECT_EQ(delegate.answers[0].dialogType, 99);
    EXPECT_EQ(delegate.answers[0].contentId, 7);
    EXPECT_EQ(screen->childCount(), 0u) << "the dialog and its mask are removed";
  }
}

TEST_F(ChooseDialogTest, WithoutADelegateEitherButtonClosesTheDialog) {
  for (int tag : {ChooseDialog::kYesButtonTag, ChooseDialog::kNoButtonTag}) {
    SCOPED_TRACE(tag);
    ChooseDialog* dialog = ask(nullptr, 1, 0);
    // Dialog and mask are both there before the tap, which gives the zero afterwards its meaning.
    ASSERT_EQ(screen->childCount(), 2u);
    tap(widgetIn(dialog, tag));
    runFrames(kAnimationFrames);
    EXPECT_EQ(screen->childCount(), 0u);
  }
}

TEST_F(ChooseDialogTest, ButtonsShowTheEnglishPictures) {
  ChooseDialog* dialog = ask(nullptr, 1, 0);
  const std::pair<int, const char*> buttons[] = {{ChooseDialog::kYesButtonTag, "UI/UI/general/general_yes_en.png"},
                                                 {ChooseDialog::kNoButtonTag, "UI/UI/general/general_no_en.png"}};
  for (const auto& [tag, picture] : buttons) {
    auto* button = dynamic_cast<engine::Button*>(widgetIn(dialog, tag));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->normalPicture()->texture(), nullptr) << picture;
    // Only the end of the path is compared, so the temporary folder in front of it does not
    // matter.
    EXPECT_TRUE(button->normalPicture()->texture()->sourcePath().ends_with(picture));
    EXPECT_TRUE(button->isTouchEnabled());
  }
}

}  // namespace
