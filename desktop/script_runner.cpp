/*
 * Spreads script commands over frames. Each beforeFrame call first moves a running drag on, then
 * counts down a wait, and only if neither takes the frame does it pull commands from the feed,
 * until one needs time, one fails or none is available. start() carries out immediate commands at
 * once and merely sets up the state for waits and drags.
 */
#include "desktop/script_runner.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
// Rounds to the nearest frame: at 1/60 s per frame, 0.5 s gives 30 frames and 0.005 s gives 0.
long framesFor(double seconds, float frameSeconds) {
  return std::lround(seconds / frameSeconds);
}
}  // namespace

std::string ScriptRunner::beforeFrame(ScriptTarget& target, float frameSeconds) {
  if (dragging_) {
    ++dragStep_;
    float t = static_cast<float>(dragStep_) / static_cast<float>(dragFrames_);
    engine::Vec2 at = dragFrom_ + (dragTo_ - dragFrom_) * t;
    if (dragStep_ >= dragFrames_) {
      // The last step uses the end point itself, free of interpolation rounding. Control then
      // falls through, so the commands after the drag start before this same frame.
      target.touchMove(dragTo_);
      target.touchUp(dragTo_);
      dragging_ = false;
    } else {
      target.touchMove(at);
      return "";
    }
  }
  if (framesToWait_ > 0) {
    --framesToWait_;
    return "";
  }
  std::string error;
  while (feed_ && !ended_) {
    ScriptCommand cmd{};
    ScriptFeed::Next next = feed_->next(cmd, error);
    if (next == ScriptFeed::Next::Ended) ended_ = true;
    if (next != ScriptFeed::Next::Command) break;
    bool immediate = start(cmd, target, frameSeconds, error);
    if (!error.empty() || !immediate) break;
  }
  return error;
}

bool ScriptRunner::start(const ScriptCommand& cmd, ScriptTarget& target, float frameSeconds,
                         std::string& error) {
  using Kind = ScriptCommand::Kind;
  switch (cmd.kind) {
    case Kind::Wait: {
      long frames = framesFor(cmd.seconds, frameSeconds);
      if (frames == 0) return true;
      // For 3 frames this stores 2: this call and the next two each give up their frame, and the
      // fourth moves on to the next command.
      framesToWait_ = frames - 1;  // this coming frame is the first one waited
      return false;
    }
    case Kind::Tap:
      target.touchDown(cmd.from);
      target.touchUp(cmd.from);
      return true;
    case Kind::Drag:
      target.touchDown(cmd.from);
      dragFrom_ = cmd.from;
      dragTo_ = cmd.to;
      // At least one frame, because beforeFrame divides by this count. A drag of 0 s therefore
      // still moves and lifts on the next call.
      dragFrames_ = std::max(1L, framesFor(cmd.seconds, frameSeconds));
      dragStep_ = 0;
      dragging_ = true;
      return false;
    case Kind::TouchDown:
      target.touchDown(cmd.from);
      return true;
    case Kind::TouchMove:
      target.touchMove(cmd.from);
      return true;
    case Kind::TouchUp:
      target.touchUp(cmd.from);
      return true;
    case Kind::KeyBack:
      target.keyBack();
      return true;
    case Kind::Background:
      target.enterBackground();
      return true;
    case Kind::Foreground:
      target.enterForeground();
      return true;
    case Kind::AdvanceClock:
      target.advanceClock(cmd.seconds);
      return true;
    case Kind::Screenshot:
      error = target.screenshot(cmd.file);
      return true;
    case Kind::Dump:
      error = target.dump(cmd.file);
      return true;
    case Kind::Quit:
      target.quit();
      // Commands after a quit are never fetched, and finished() becomes true.
      ended_ = true;
      return false;
  }
  return true;
}

}  // namespace desktop
