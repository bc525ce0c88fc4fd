#pragma once
// Plays a parsed script against the host, frame by frame.

#include <memory>
#include <string>
#include <vector>

#include "desktop/script.h"
#include "desktop/script_feed.h"

namespace desktop {

// What a script can do to the running game.
class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual void touchDown(engine::Vec2 point) = 0;
  virtual void touchMove(engine::Vec2 point) = 0;
  virtual void touchUp(engine::Vec2 point) = 0;
  virtual void keyBack() = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  virtual void advanceClock(double seconds) = 0;
  // Return an error message, or "" on success.
  virtual std::string screenshot(const std::string& file) = 0;
  virtual std::string dump(const std::string& file) = 0;
  virtual void quit() = 0;
};

class ScriptRunner {
 public:
  ScriptRunner() = default;
  explicit ScriptRunner(std::vector<ScriptCommand> commands)
      : feed_(std::make_unique<ListedScript>(std::move(commands))) {}
  explicit ScriptRunner(std::unique_ptr<ScriptFeed> feed) : feed_(std::move(feed)) {}

  // Runs every command that is due before the next frame. Returns "" or the
  // first error (a bad line from a live feed, a failed screenshot or dump).
  std::string beforeFrame(ScriptTarget& target, float frameSeconds);
  // No command is left to come and none is still under way.
  bool finished() const { return (ended_ || !feed_) && framesToWait_ == 0 && !dragging_; }

 private:
  // Starts one command; returns false when it occupies the coming frames.
  bool start(const ScriptCommand& cmd, ScriptTarget& target, float frameSeconds, std::string& error);

  std::unique_ptr<ScriptFeed> feed_;
  bool ended_ = false;  // the feed has no more, or the script quit
  long framesToWait_ = 0;
  // A drag in progress: moves one step per frame and lifts at the end.
  bool dragging_ = false;
  engine::Vec2 dragFrom_, dragTo_;
  long dragFrames_ = 0, dragStep_ = 0;
};

}  // namespace desktop
