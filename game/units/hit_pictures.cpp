#include "game/units/hit_pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scheduler.h"
#include "engine/render/frame_quad.h"
#include "engine/render/renderer.h"

// The action that steps the pictures; it ends when none is left, and the
// next picture starts it again.
class HitPictures::Run : public engine::Action {
 public:
  static Run* create(HitPictures* owner) { return engine::makeAutoreleased<Run>(owner); }
  bool init(HitPictures* owner) {
    owner_ = owner;
    return true;
  }

  void startWithTarget(engine::Node* target) override {
    Action::startWithTarget(target);
    owner_->running_ = true;
  }
  void stop() override {
    owner_->running_ = false;
    Action::stop();
  }
  void step(float dt) override { owner_->advance(dt); }
  bool isDone() const override { return owner_->pictures_.empty(); }
  Run* clone() const override { return create(owner_); }

 private:
  HitPictures* owner_ = nullptr;  // the node this runs on, which holds it
};

HitPictures* HitPictures::create() { return engine::makeAutoreleased<HitPictures>(); }

HitPictures::~HitPictures() = default;

bool HitPictures::init() {
  run_ = Run::create(this);
  return true;
}

void HitPictures::show(engine::Animation* animation, engine::Vec2 at) {
  if (!animation) return;
  pictures_.push_back({animation, at});
  if (!running_) runAction(run_.get());
}

void HitPictures::advance(float dt) {
  for (Picture& picture : pictures_) {
    picture.elapsed += dt;
    const engine::Animation& animation = *picture.animation;
    const long total = static_cast<long>(animation.frames().size()) * animation.loops();
    const float delay = animation.delayPerFrame();
    // Frame k of the run shows from k * delay until (k + 1) * delay, with the
    // margin timers use.
    const float time = picture.elapsed + engine::kTimeTolerance;
    picture.frame = delay > 0 ? std::min(static_cast<long>(std::floor(time / delay)), total - 1) : total - 1;
  }
  std::erase_if(pictures_, [](const Picture& picture) {
    // A run of no length ends on its first step, as a timed action's does.
    const float duration = std::max(picture.animation->duration(), 1e-6f);
    return engine::timeReached(picture.elapsed, duration);
  });
}

const engine::SpriteFrame* HitPictures::shownFrame(size_t index) const {
  const Picture& picture = pictures_.at(index);
  if (picture.frame < 0) return nullptr;
  const auto& frames = picture.animation->frames();
  return frames[static_cast<size_t>(picture.frame) % frames.size()].get();
}

void HitPictures::draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld, uint8_t opacity,
                       engine::Color3B color) {
  for (size_t i = 0; i < pictures_.size(); ++i) {
    const engine::SpriteFrame* frame = shownFrame(i);
    if (!frame) continue;
    // Centred on its point, as a sprite with the middle anchor would be.
    const engine::Size whole = frame->originalSizeInPoints();
    const engine::Vec2 corner = pictures_[i].at - engine::Vec2(whole.width / 2, whole.height / 2);
    engine::TexturedQuad quad;
    engine::spriteFrameQuad(*frame, nodeToWorld, corner, false, false, quad);
    quad.color = {color.r, color.g, color.b, opacity};
    renderer.drawQuad(*frame->texture(), quad);
  }
}
