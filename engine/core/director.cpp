/*
 * Runs the frame loop's steps around one current scene and keeps the scale between frame pixels
 * and design points. A requested scene waits in next_ until swapScene makes it current, at once at
 * startup or otherwise at the end of mainLoop. Size and policy changes go through updateView,
 * which recomputes the scale.
 */
#include "engine/core/director.h"

#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"

namespace engine {

Director& Director::instance() {
  static Director director;
  return director;
}

Director::Director() : events_(std::make_unique<EventDispatcher>()) {}
Director::~Director() = default;

void Director::setFrameSize(Size pixels) {
  frameSize_ = pixels;
  updateView();
}

void Director::setDesignResolution(Size points, ResolutionPolicy policy) {
  requestedDesign_ = points;
  policy_ = policy;
  updateView();
}

// Fits the requested design area to the frame: one side is kept, the other
// stretches so that the whole frame is used and nothing is cut.
void Director::updateView() {
  // A zero or negative side keeps the previous scale, so viewScale_ never becomes zero and
  // pixelToPoint can divide by it.
  if (frameSize_.width <= 0 || frameSize_.height <= 0 || requestedDesign_.width <= 0 ||
      requestedDesign_.height <= 0) {
    return;
  }
  if (policy_ == ResolutionPolicy::FixedHeight) {
    // A 1136 by 640 frame with a 480 by 320 design gives scale 2 and a design area of 568 by 320.
    viewScale_ = frameSize_.height / requestedDesign_.height;
    designSize_ = {frameSize_.width / viewScale_, requestedDesign_.height};
  } else {
    viewScale_ = frameSize_.width / requestedDesign_.width;
    designSize_ = {requestedDesign_.width, frameSize_.height / viewScale_};
  }
}

Vec2 Director::pixelToPoint(Vec2 pixel) const {
  return {pixel.x / viewScale_, (frameSize_.height - pixel.y) / viewScale_};
}

void Director::runWithScene(Scene* scene) {
  if (running_) {
    replaceScene(scene);
    return;
  }
  next_ = scene;
  swapScene();
}

void Director::replaceScene(Scene* scene) {
  if (scene) next_ = scene;
}

void Director::swapScene() {
  // Keeps the old scene alive through onExit and cleanup after running_ has moved on.
  RefPtr<Scene> old = running_;
  running_ = next_;
  // Cleared before the callbacks, so a scene requested inside them stays pending for a later
  // frame.
  next_.reset();
  if (old) {
    old->onExit();
    old->cleanup();
  }
  if (running_) running_->onEnter();
}

void Director::mainLoop(float dt) {
  actionManager_.update(dt);
  scheduler_.update(dt);
  if (renderer_) drawScene(*renderer_);
  if (next_) swapScene();
  AutoreleasePool::instance().drain();
  ++frames_;
  totalTime_ += dt;
}

void Director::drawScene(Renderer& renderer) {
  renderer.beginFrame({0, 0, 0, 255});
  if (running_) running_->visit(renderer, Transform::identity(), 255, Color3B{});
  renderer.endFrame();
}

void Director::reset() {
  if (running_) {
    running_->onExit();
    running_->cleanup();
  }
  running_.reset();
  next_.reset();
  events_->removeAll();
  actionManager_.removeAll();
  scheduler_.unscheduleAll();
  AutoreleasePool::instance().drain();
  animating_ = true;
  ending_ = false;
  frames_ = 0;
  totalTime_ = 0;
}

}  // namespace engine
