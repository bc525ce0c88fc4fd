#pragma once
// Mixed into the screens that ask yes/no questions: a ChooseDialog tells
// its delegate which answer the player gave, with the two codes the screen
// handed to the dialog when it asked.

// The questions the screens ask, by the dialog type they hand the dialog.
namespace dialog_question {
constexpr int kLeaveLevel = 0;
constexpr int kRestartLevel = 1;
constexpr int kShop = 2;  // a locked tower kind: buy it in the shop?
constexpr int kExitGame = 99;
}  // namespace dialog_question

class DialogDelegate {
 public:
  virtual ~DialogDelegate() = default;
  // The player chose Yes.
  virtual void didDialogFinished(int dialogType, int contentId) = 0;
  // The player chose No.
  virtual void didDialogCancel(int dialogType, int contentId) = 0;
};
