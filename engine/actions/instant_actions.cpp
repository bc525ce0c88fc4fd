#include "engine/actions/instant_actions.h"

#include "engine/core/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
  return makeAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
  function_ = std::move(function);
  return true;
}

void CallFunc::update(float) {
  // Called through a copy: the function may stop and release this action.
  if (std::function<void()> call = function_) call();
}

CallFunc* CallFunc::clone() const { return create(function_); }

void Show::update(float) { target_->setVisible(true); }
void Hide::update(float) { target_->setVisible(false); }

void RemoveSelf::update(float) { target_->removeFromParent(cleanup_); }

}  // namespace engine
