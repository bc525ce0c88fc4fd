#pragma once
// Writes what a player does in a session (touches, the Back key, going to
// the background and back, the clock's moves) as a script that replays it
// headless to the same state: each line at the frame it happened, with
// waits of whole frames in between.

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/geometry.h"

namespace desktop {

class SessionRecorder {
 public:
  // False, with one log line, when the file cannot be written.
  bool open(const std::string& path, const std::string& header);
  bool isOpen() const { return out_.is_open(); }
  // A command given when `frame` frames had run.
  void note(uint64_t frame, const std::string& command);
  void notePoint(uint64_t frame, const char* command, engine::Vec2 point);
  // The session ended after `frame` frames: the script waits them out too.
  void finish(uint64_t frame);

 private:
  void waitUntil(uint64_t frame);

  std::ofstream out_;
  std::string path_;
  uint64_t written_ = 0;  // frames the script has waited so far
};

}  // namespace desktop
