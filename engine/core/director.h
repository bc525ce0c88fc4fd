#pragma once
// The director owns the frame: it runs one scene, steps actions and timers,
// draws through the current renderer and drains the autorelease pool. It also
// holds the view geometry: the device frame in pixels, the design area in
// points and the policy that fits one to the other.

#include <cstdint>
#include <memory>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scheduler.h"

namespace engine {

class EventDispatcher;
class Renderer;
class Scene;

enum class ResolutionPolicy {
  FixedHeight,  // the whole design height shows; the visible width follows the frame
  FixedWidth,   // the whole design width shows; the visible height follows the frame
};

class Director {
 public:
  static Director& instance();

  // View ----------------------------------------------------------------------
  void setFrameSize(Size pixels);
  Size frameSize() const { return frameSize_; }
  void setDesignResolution(Size points, ResolutionPolicy policy);
  Size designSize() const { return designSize_; }
  ResolutionPolicy resolutionPolicy() const { return policy_; }
  // Frame pixels per design point.
  float viewScale() const { return viewScale_; }
  Vec2 visibleOrigin() const { return {0, 0}; }
  Size visibleSize() const { return designSize_; }
  // Pixels of art per point (art is drawn at this density).
  void setContentScale(float s) { contentScale_ = s; }
  float contentScale() const { return contentScale_; }
  // Converts a frame pixel (origin top-left) to a design point (origin bottom-left).
  Vec2 pixelToPoint(Vec2 pixel) const;

  // Frames --------------------------------------------------------------------
  void setFrameInterval(float seconds) { frameInterval_ = seconds; }
  float frameInterval() const { return frameInterval_; }
  uint64_t frameCount() const { return frames_; }
  double totalTime() const { return totalTime_; }

  // Runs one frame of dt seconds: actions, timers, a pending scene change,
  // drawing (when a renderer is set), then the autorelease pool.
  void mainLoop(float dt);
  // Draws the running scene into any renderer (screenshots).
  void drawScene(Renderer& renderer);
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }

  // The frame loop stops while the application is in the background.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // Scenes --------------------------------------------------------------------
  void runWithScene(Scene* scene);
  // The running scene is swapped at the end of the current frame.
  void replaceScene(Scene* scene);
  Scene* runningScene() const { return running_.get(); }
  Scene* pendingScene() const { return next_.get(); }

  // Asks the host to end the application after this frame.
  void end() { ending_ = true; }
  bool isEnding() const { return ending_; }
  // Drops the scene and every timer and action; the director is reusable.
  void reset();

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actionManager_; }
  EventDispatcher& eventDispatcher() { return *events_; }

 private:
  Director();
  ~Director();
  void updateView();
  void swapScene();

  Size frameSize_{960, 640};
  Size designSize_{480, 320};
  Size requestedDesign_{480, 320};
  ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
  float viewScale_ = 2;
  float contentScale_ = 1;
  float frameInterval_ = 1.0f / 60;
  uint64_t frames_ = 0;
  double totalTime_ = 0;
  bool animating_ = true;
  bool ending_ = false;

  Scheduler scheduler_;
  ActionManager actionManager_;
  std::unique_ptr<EventDispatcher> events_;
  Renderer* renderer_ = nullptr;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
};

}  // namespace engine
