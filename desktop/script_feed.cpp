/*
 * Supplies script commands from two sources behind the same next() call. The listed source steps
 * through commands parsed beforehand. The standard input source has a reader thread that puts raw
 * lines in a queue under a mutex, while next() takes them out and parses them on the caller's
 * thread.
 */
#include "desktop/script_feed.h"

#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

namespace desktop {

ScriptFeed::Next ListedScript::next(ScriptCommand& command, std::string&) {
  if (next_ >= commands_.size()) return Next::Ended;
  command = commands_[next_++];
  return Next::Command;
}

struct StandardInputScript::Lines {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::string> waiting;
  bool closed = false;
};

StandardInputScript::StandardInputScript(bool waitForLines)
    : lines_(std::make_shared<Lines>()), waitForLines_(waitForLines) {
  // A read cannot be called off, so the reader is left to end with the
  // process when the game quits while the input is still open.
  std::thread([lines = lines_] {
    for (std::string line; std::getline(std::cin, line);) {
      // Locked only after the read has returned, so a blocked read never holds up next().
      std::lock_guard<std::mutex> lock(lines->mutex);
      lines->waiting.push_back(std::move(line));
      lines->arrived.notify_one();
    }
    std::lock_guard<std::mutex> lock(lines->mutex);
    lines->closed = true;
    lines->arrived.notify_one();
  }).detach();
}

ScriptFeed::Next StandardInputScript::next(ScriptCommand& command, std::string& error) {
  while (true) {
    std::string line;
    {
      std::unique_lock<std::mutex> lock(lines_->mutex);
      if (waitForLines_) lines_->arrived.wait(lock, [&] { return !lines_->waiting.empty() || lines_->closed; });
      // Waiting lines go out before the closed flag counts, so input that closes right after its
      // last line loses nothing.
      if (lines_->waiting.empty()) return lines_->closed ? Next::Ended : Next::NothingYet;
      line = std::move(lines_->waiting.front());
      lines_->waiting.pop_front();
    }
    // Parsed after the lock is released. A blank or comment line yields neither error nor command,
    // and the loop goes on to the next line.
    ScriptLine parsed = parseScriptLine(line, ++lineNumber_, ".", "-");
    if (!parsed.error.empty()) {
      error = parsed.error;
      return Next::Ended;
    }
    if (parsed.command) {
      command = *parsed.command;
      return Next::Command;
    }
  }
}

}  // namespace desktop
