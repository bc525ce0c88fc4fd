#pragma once
// The desktop host: stands in for the phone. It opens a window (or none in
// headless mode), feeds input and frames to the director, and runs scripts.

#include <memory>
#include <string>

#include "desktop/command_line.h"
#include "desktop/script_runner.h"
#include "desktop/session_recorder.h"
#include "engine/platform/application.h"

struct SDL_KeyboardEvent;
struct SDL_MouseWheelEvent;

namespace desktop {

class GameWindow;

class Host final : public ScriptTarget {
 public:
  explicit Host(HostOptions options);
  ~Host() override;
  // Runs the game until it ends; returns the process exit code.
  int run();

  // ScriptTarget
  void touchDown(engine::Vec2 point) override;
  void touchMove(engine::Vec2 point) override;
  void touchUp(engine::Vec2 point) override;
  void keyBack() override;
  void enterBackground() override;
  void enterForeground() override;
  void advanceClock(double seconds) override;
  std::string screenshot(const std::string& file) override;
  std::string dump(const std::string& file) override;
  void quit() override { quitRequested_ = true; }

 private:
  bool setUpServices();
  bool openWindow();
  void closeWindow();
  // Handles window events; returns false when the window was closed.
  bool pumpEvents();
  void handleKey(const SDL_KeyboardEvent& key);
  // x, y: frame pixels, as the window hands mouse positions over.
  void handleMouse(bool down, bool up, int x, int y);
  void handleWheel(const SDL_MouseWheelEvent& wheel);
  bool startRecording(engine::LaunchOptions& launch);
  void stepFrame(bool draw);
  void stop(int exitCode);
  int fail(const std::string& message);

  HostOptions options_;
  std::unique_ptr<engine::Application> app_;
  ScriptRunner script_;
  bool hasScript_ = false;
  bool scriptIsLive_ = false;  // read from standard input as it comes
  bool quitRequested_ = false;
  bool running_ = true;
  int exitCode_ = 0;
  uint64_t frames_ = 0;
  SessionRecorder recorder_;
  bool clockDrivenByFrames_ = false;  // recording: the wall clock moves a second every 60 frames
  bool inBackground_ = false;
  bool mouseDown_ = false;
  std::unique_ptr<GameWindow> window_;
};

}  // namespace desktop
