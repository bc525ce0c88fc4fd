/*
 * Builds a replay script as text: each command, and the end of the session, is preceded by a wait
 * up to its frame, with written_ remembering how far the waits have got. Nothing is recorded
 * unless open succeeded.
 */
#include "desktop/session_recorder.h"

#include <cstdio>

#include "engine/platform/log.h"

namespace desktop {

namespace {
constexpr double kFramesPerSecond = 60;
}  // namespace

bool SessionRecorder::open(const std::string& path, const std::string& header) {
  path_ = path;
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    engine::logLine("tidewatch: cannot write the recording " + path);
    return false;
  }
  out_ << header;
  return true;
}

// Enough digits that the replay rounds the seconds back to the same frames.
void SessionRecorder::waitUntil(uint64_t frame) {
  if (frame <= written_) return;
  char line[64];
  // From frame 10 to frame 25 is 15 frames, written as "wait 0.250000000".
  std::snprintf(line, sizeof line, "wait %.9f\n", static_cast<double>(frame - written_) / kFramesPerSecond);
  out_ << line;
  written_ = frame;
}

void SessionRecorder::note(uint64_t frame, const std::string& command) {
  if (!isOpen()) return;
  waitUntil(frame);
  out_ << command << '\n';
  // Flushed per command, so a session that dies early still leaves its script so far.
  out_.flush();
}

void SessionRecorder::notePoint(uint64_t frame, const char* command, engine::Vec2 point) {
  char line[96];
  std::snprintf(line, sizeof line, "%s %.4f %.4f", command, point.x, point.y);
  note(frame, line);
}

void SessionRecorder::finish(uint64_t frame) {
  if (!isOpen()) return;
  waitUntil(frame);
  out_.flush();
  // Stream errors stick, so this also reports a write that failed earlier.
  if (!out_) engine::logLine("tidewatch: cannot write the recording " + path_);
}

}  // namespace desktop
