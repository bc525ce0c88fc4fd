#include "game/units/shared_animations.h"

#include <map>
#include <string>
#include <string_view>

#include "game/units/numbered_frames.h"

namespace {

struct AnimationKey {
  std::string prefix;
  int count;
  float delay;
};

// Orders keys and looks them up by a borrowed prefix, so a lookup builds no string.
struct KeyOrder {
  using is_transparent = void;
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    const std::string_view left = a.prefix, right = b.prefix;
    if (left != right) return left < right;
    if (a.count != b.count) return a.count < b.count;
    return a.delay < b.delay;
  }
};

struct BorrowedKey {
  std::string_view prefix;
  int count;
  float delay;
};

std::map<AnimationKey, engine::RefPtr<engine::Animation>, KeyOrder>& animations() {
  static std::map<AnimationKey, engine::RefPtr<engine::Animation>, KeyOrder> shared;
  return shared;
}

}  // namespace

// A name of the game's art may be longer than a string keeps inline: it is
// borrowed for the lookup and copied only when first made.
engine::Animation* sharedFrameAnimation(std::string_view prefix, int count, float delay) {
  auto& shared = animations();
  auto found = shared.find(BorrowedKey{prefix, count, delay});
  if (found != shared.end()) return found->second.get();
  std::string name(prefix);
  engine::Animation* animation = numberedFrameAnimation(name, count, delay);
  shared.emplace(AnimationKey{std::move(name), count, delay}, animation);
  return animation;
}

void releaseSharedAnimations() { animations().clear(); }
