#pragma once
// Where a running script's commands come from: a file read whole before the
// game starts, or standard input ("--script -"), line by line as a driving
// program writes them.

#include <memory>
#include <string>
#include <vector>

#include "desktop/script.h"

namespace desktop {

class ScriptFeed {
 public:
  enum class Next { Command, NothingYet, Ended };
  virtual ~ScriptFeed() = default;
  // The next command. NothingYet: a live feed has none at the moment.
  // Ended: no more will come; error is set when a line was bad.
  virtual Next next(ScriptCommand& command, std::string& error) = 0;
};

class ListedScript final : public ScriptFeed {
 public:
  explicit ListedScript(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
  Next next(ScriptCommand& command, std::string& error) override;

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
};

// Lines of standard input, read on a thread of their own as they arrive and
// named "-" in messages. With waitForLines (headless) next() waits until a
// line comes or the input closes, so the game runs no frame ahead of its
// driver; otherwise (a window) the game plays on between lines.
class StandardInputScript final : public ScriptFeed {
 public:
  explicit StandardInputScript(bool waitForLines);
  Next next(ScriptCommand& command, std::string& error) override;

 private:
  struct Lines;
  std::shared_ptr<Lines> lines_;  // shared with the reader, which may outlive the feed
  bool waitForLines_;
  int lineNumber_ = 0;
};

}  // namespace desktop
