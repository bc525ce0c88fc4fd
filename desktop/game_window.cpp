/*
 * Wraps an SDL window and its renderer around a frame whose pixel size is read once, at creation.
 * open() hands out a window only when every step of create() has succeeded, so the other methods
 * can use the SDL pointers without checking them. The game draws through renderer(), and present()
 * then puts the result on the screen.
 */
#include "desktop/game_window.h"

#include <SDL.h>

#include "desktop/sdl_renderer.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/log.h"

namespace desktop {

namespace {

constexpr const char* kTitle = "Tidewatch";

// Returns false so that create() can log and give up in one statement.
bool fail(const char* what) {
  engine::logLine(std::string("tidewatch: ") + what + ": " + SDL_GetError());
  return false;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(int width, int height) {
  // When create() fails halfway, dropping this pointer runs the destructor, which releases only
  // the parts that were made.
  std::unique_ptr<GameWindow> window(new GameWindow());
  if (!window->create(width, height)) return nullptr;
  return window;
}

bool GameWindow::create(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start the video system");
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!window_) return fail("cannot open a window");
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is the fallback when no renderer that waits for the display's refresh
  // can be had.
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) return fail("cannot create a renderer");
  // The actual output size is used, not the requested one, because the window system may grant a
  // different size.
  SDL_GetRendererOutputSize(sdlRenderer_, &frameWidth_, &frameHeight_);
  // From here SDL scales and centres the frame in whatever the window
  // becomes, and hands mouse positions over in frame pixels.
  if (SDL_RenderSetLogicalSize(sdlRenderer_, frameWidth_, frameHeight_) != 0) return fail("cannot fit the frame");
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  return true;
}

GameWindow::~GameWindow() {
  // Order matters: the wrapper holds the raw SDL renderer, and that renderer belongs to the
  // window.
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
}

engine::Size GameWindow::frameSize() const {
  return {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
}

engine::Renderer& GameWindow::renderer() { return *renderer_; }

void GameWindow::present() { SDL_RenderPresent(sdlRenderer_); }

void GameWindow::setIcon(const std::string& path) {
  engine::RgbaPixels picture;
  std::string error;
  if (!engine::imageCodec().decode(path, picture, error)) {
    engine::logLine("tidewatch: no window icon, cannot load " + path + ": " + error);
    return;
  }
  // The surface borrows the pixels of picture, which must outlive it. A row is four bytes a pixel,
  // so a 64 pixel wide icon has rows of 256 bytes.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                         picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    fail("cannot make the window's icon");
    return;
  }
  SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
}

// SDL's desktop fullscreen flag contains this bit too, so the test holds for both kinds of
// fullscreen.
bool GameWindow::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void GameWindow::toggleFullscreen() {
  bool full = isFullscreen();
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    fail(full ? "cannot leave fullscreen" : "cannot go fullscreen");
    return;
  }
  engine::logLine(full ? "tidewatch: windowed" : "tidewatch: fullscreen");
}

engine::Vec2 GameWindow::mouseInFrame() const {
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  float frameX = 0, frameY = 0;
  SDL_RenderWindowToLogical(sdlRenderer_, x, y, &frameX, &frameY);
  return {frameX, frameY};
}

}  // namespace desktop
