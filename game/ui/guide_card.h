#pragma once
// What the tutorial's cards share (the teaching card, the new pet, the new
// prop): one button closes the card, once; its disappear action plays with
// the close sound, and a tenth of a second after it ends the card hands
// control back (doDelayRelease). The battle asks a card where that button
// is, to tell a scripted player where the next tap goes.

#include <optional>

#include "engine/render/label.h"
#include "engine/ui/widget.h"
#include "game/ui/base_mask_layer.h"

class GuideCard : public BaseMaskLayer {
 public:
  // The close or continue button on screen; none once the card is closing.
  std::optional<engine::Rect> continueButtonBox() const;
  bool closing() const { return isClosing; }
  // False for a card the player is only reading (the teaching pages opened
  // from a help button): closing it moves no tutorial on.
  virtual bool teachesAStep() const { return true; }

  virtual void doDelayRelease(float dt) = 0;

 protected:
  // Text of `key` in "Arial", centred and wrapped at `width`, at `where`
  // inside `holder` (null without a holder).
  static engine::Label* addCardText(engine::Widget* holder, const std::string& key, float size, float width,
                                    engine::Color3B color, engine::Vec2 where);
  // A sprite frame in image `tag` of `parent`.
  static void showFrame(engine::Widget* parent, int tag, const char* layout, const std::string& frame);

  void closeThenRelease();

  engine::Widget* continueButton = nullptr;  // child of the layout
  bool isClosing = false;
};
