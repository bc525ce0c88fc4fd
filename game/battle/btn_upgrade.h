#pragma once
// A button of the build and upgrade menus. For now it only keeps its kind
// and the look and price it was last given.

#include "engine/ui/push_button.h"

class btnUpgrade : public engine::PushButton {
 public:
  static btnUpgrade* create(int kind) { return engine::makeAutoreleased<btnUpgrade>(kind); }
  bool init(int kind_) {
    kind = kind_;
    return engine::PushButton::init(nullptr);
  }
  // type 3: affordable, 4: not affordable.
  void setType(int type_, int price_) {
    type = type_;
    price = price_;
  }

  int kind = 0;
  int type = 0;
  int price = 0;
};
