#pragma once
// Mixed into the screens that ask yes/no questions: a ChooseDialog tells
// its delegate which answer the player gave, with the two codes the screen
// handed to the dialog when it asked.

class DialogDelegate {
 public:
  virtual ~DialogDelegate() = default;
  // The player chose Yes.
  virtual void didDialogFinished(int dialogType, int contentId) = 0;
  // The player chose No.
  virtual void didDialogCancel(int dialogType, int contentId) = 0;
};
