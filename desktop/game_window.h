#pragma once
// The game's window: titled and iconed as the game, resizable, maximisable
// and able to go fullscreen. The game's frame keeps the pixel size it was
// opened with (its screens are laid out for it); at any other window size
// the frame is scaled evenly to fit and centred, with bars beside or above
// it, never stretched out of shape.

#include <memory>
#include <string>

#include "engine/core/geometry.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Renderer;
}

namespace desktop {

class SdlRenderer;

class GameWindow {
 public:
  // Null, after one log line, when no window or renderer can be made.
  static std::unique_ptr<GameWindow> open(int width, int height);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // The game's frame in pixels, the same whatever the window's size.
  engine::Size frameSize() const;
  engine::Renderer& renderer();
  void present();
  // Shows a picture file as the window's icon; one log line when it cannot be read.
  void setIcon(const std::string& path);
  bool isFullscreen() const;
  // Between fullscreen on the window's display and the window as it was; says which in the log.
  void toggleFullscreen();
  // The frame pixel under the mouse pointer. Mouse button and motion events
  // already carry frame pixels; this is for events that carry none.
  engine::Vec2 mouseInFrame() const;
  SDL_Window* sdlWindow() const { return window_; }

 private:
  GameWindow() = default;
  bool create(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  int frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace desktop
