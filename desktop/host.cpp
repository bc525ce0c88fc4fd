/*
 * Runs the game from start-up to exit code: services first, then the window unless headless, then
 * the application and the frame loop. Each pass of the loop plays steps of 1/60 s through
 * stepFrame, as many as real time calls for with a window, or one after another without waiting
 * when headless. Touches, the Back key and background changes are noted in the recorder under the
 * current frame number before they reach the game. A run ends when stop() clears running_, or when
 * the window is asked to close.
 */
#include "desktop/host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "desktop/frame_pacer.h"
#include "desktop/game_window.h"
#include "desktop/java_side.h"
#include "desktop/platform_services.h"
#include "desktop/sdl_audio_engine.h"
#include "desktop/snapshot.h"
#include "engine/core/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/audio_engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/software_renderer.h"

namespace desktop {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
constexpr int kMostCatchUpFrames = 6;  // after a stall, the game does not rush ahead
constexpr int kMouseTouchId = 0;
constexpr const char* kStandardInput = "-";  // --script -
constexpr const char* kWindowIcon = "window/icon.png";

// SDL allocates the path, so it is copied and then freed here. Without one the current directory
// is used.
std::string defaultSaveDir() {
  char* path = SDL_GetPrefPath("Tidewatch", "tidewatch");
  if (!path) return ".";
  std::string dir = path;
  SDL_free(path);
  return dir;
}

engine::Director& director() { return engine::Director::instance(); }
engine::EventDispatcher& events() { return director().eventDispatcher(); }

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {}

// The application goes first, while the services it may use are still there. The director drops
// its renderer before closeWindow() destroys the window that owns it, and SDL_Quit comes last
// because closing the window still needs SDL.
Host::~Host() {
  app_.reset();
  director().setRenderer(nullptr);
  director().reset();
  engine::setAudioEngine(nullptr);
  engine::SettingsStore::instance().close();
  closeWindow();
  SDL_Quit();
}

// Always gives 1, the failure exit code, so callers can write "return fail(...)" or
// "stop(fail(...))".
int Host::fail(const std::string& message) {
  engine::logLine("tidewatch: " + message);
  if (std::FILE* out = stderr) std::fflush(out);
  return 1;
}

// The save directory has to exist before the log file and profile.db are opened, as both live in
// it by default. A false return has already been logged here or concerns the profile store.
bool Host::setUpServices() {
  installPlatformServices();
  std::string saveDir = options_.saveDir.empty() ? defaultSaveDir() : options_.saveDir;
  std::error_code ec;
  std::filesystem::create_directories(saveDir, ec);
  if (ec) {
    engine::logLine("tidewatch: cannot create the save directory " + saveDir + ": " + ec.message());
    return false;
  }
  std::string logFile = options_.logFile.empty() ? saveDir + "/tidewatch.log" : options_.logFile;
  // An unwritable log file is reported but does not end the run, unlike a missing asset folder.
  if (!engine::setLogFile(logFile)) engine::logLine("tidewatch: cannot write the log file " + logFile);

  if (!std::filesystem::is_directory(options_.assetDir)) {
    engine::logLine("tidewatch: asset folder not found: " + options_.assetDir);
    return false;
  }
  engine::FileSystem::instance().setAssetRoot(options_.assetDir);
  if (!engine::SettingsStore::instance().open(saveDir + "/profile.db")) return false;
  registerDesktopJavaSide(saveDir);

  auto& clock = engine::Clock::instance();
  if (options_.now) clock.setNow(*options_.now);
  // Headless runs are repeatable: their wall clock moves only when a script says so.
  clock.setFrozen(options_.headless);

  // A missing audio device does not stop the game either: the audio engine is simply not replaced.
  if (!options_.headless) {
    if (auto audio = createSdlAudioEngine()) engine::setAudioEngine(std::move(audio));
  }
  return true;
}

// Needs setUpServices() to have run, since the icon's path is resolved against the asset root. The
// director gets the window's real frame size, which can differ from the one in the options.
bool Host::openWindow() {
  window_ = GameWindow::open(options_.windowWidth, options_.windowHeight);
  if (!window_) return false;
  window_->setIcon(engine::FileSystem::instance().fullPath(kWindowIcon));
  director().setFrameSize(window_->frameSize());
  director().setRenderer(&window_->renderer());
  return true;
}

// The director keeps a plain pointer to the window's renderer, so it is cleared before the window
// goes. Calling this with no window does nothing.
void Host::closeWindow() {
  if (window_) director().setRenderer(nullptr);
  window_.reset();
}

int Host::run() {
  if (options_.scriptFile == kStandardInput) {
    script_ = ScriptRunner(std::make_unique<StandardInputScript>(options_.headless));
    hasScript_ = true;
    scriptIsLive_ = true;
  } else if (!options_.scriptFile.empty()) {
    // A script file is parsed before any service starts, so a mistake in it ends the run before a
    // save directory is created.
    ScriptParse parsed = loadScript(options_.scriptFile);
    if (!parsed.error.empty()) return fail(parsed.error);
    script_ = ScriptRunner(std::move(parsed.commands));
    hasScript_ = true;
  }
  if (!setUpServices()) return 1;
  if (options_.headless) {
    director().setFrameSize({static_cast<float>(options_.windowWidth),
                             static_cast<float>(options_.windowHeight)});
  } else if (!openWindow()) {
    return 1;
  }

  engine::LaunchOptions launch;
  if (options_.level) launch.startLevel = *options_.level;
  launch.seed = options_.seed;
  // Must come before the game launches: it may fill in launch.seed, and it fixes the clock that
  // the game sees from its first moment.
  if (!options_.recordFile.empty() && !startRecording(launch)) return 1;
  app_ = engine::createApplication();
  if (!app_ || !app_->didFinishLaunching(launch)) return fail("the game failed to start");

  FramePacer pacer(kFrameSeconds, kMostCatchUpFrames);
  auto start = std::chrono::steady_clock::now();
  while (running_) {
    if (window_ && !pumpEvents()) break;
    if (!window_) {
      stepFrame(false);
      continue;
    }
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int due = pacer.stepsDue(now);
    // With no step due yet, a 1 ms sleep keeps the loop from taking a whole processor core while
    // it waits.
    if (due == 0) SDL_Delay(1);
    // Every step plays the same 1/60 s as headless; only the last is drawn.
    for (int step = 0; step < due && running_; ++step) stepFrame(step == due - 1);
  }
  recorder_.finish(frames_);
  engine::logf("tidewatch: stopped after %llu frames", static_cast<unsigned long long>(frames_));
  return exitCode_;
}

// A recording must replay to the same state: the seed and the wall clock's
// start are fixed and written down, and the clock moves with the frames.
bool Host::startRecording(engine::LaunchOptions& launch) {
  auto& clock = engine::Clock::instance();
  // Without a given seed one is taken from the clock: 1700000000 gives 699999993. The remainder
  // stays small enough for a 32-bit long.
  if (!launch.seed) launch.seed = static_cast<long>(clock.now() % 1000000007);
  int64_t startedAt = clock.now();
  // The clock is set to the very value written after --now, so the replay starts from the same
  // second.
  clock.setNow(startedAt);
  clock.setFrozen(true);
  clockDrivenByFrames_ = true;
  std::string replay = "# a recorded session; replay it with\n#   tidewatch --headless --seed " +
                       std::to_string(*launch.seed) + " --now " + std::to_string(startedAt) +
                       (options_.level ? " --level " + std::to_string(*options_.level) : std::string()) +
                       " --window " + std::to_string(options_.windowWidth) + "x" +
                       std::to_string(options_.windowHeight) + " --script " + options_.recordFile + "\n";
  return recorder_.open(options_.recordFile, replay);
}

// One game frame of exactly 1/60 s: the script's commands that are due, then
// the director's frame. Clears running_ when the run ends.
void Host::stepFrame(bool draw) {
  if (hasScript_) {
    std::string error = script_.beforeFrame(*this, kFrameSeconds);
    if (!error.empty()) return stop(fail(error));
  }
  // Checked after the script's commands and before the frame is played, so a frame that is cut off
  // here is not counted.
  if (quitRequested_ || director().isEnding()) return stop(0);
  // A driver that closes its end of the input is done with the game.
  if (scriptIsLive_ && script_.finished()) return stop(0);
  // Moves the clock one second before the frames numbered 60, 120 and so on; the test for 0 keeps
  // it from ticking at the start. advanceClock() also records the step, which is how a headless
  // replay, whose clock is frozen, gets the same time.
  if (clockDrivenByFrames_ && frames_ > 0 && frames_ % kFramesPerSecond == 0) advanceClock(1);
  if (director().isAnimating()) {
    engine::Renderer* screen = director().renderer();
    // Catch-up steps run the game with no renderer set. With three steps due, the first two only
    // advance it and the third is drawn and presented. The renderer is put back afterwards in
    // either case.
    if (!draw) director().setRenderer(nullptr);
    director().mainLoop(kFrameSeconds);
    director().setRenderer(screen);
    if (draw && window_) window_->present();
  }
  // Counted even when the director is not animating, so --frames still brings a paused run to its
  // end.
  ++frames_;
  if (director().isEnding()) return stop(0);
  if (options_.frames && frames_ >= *options_.frames) return stop(0);
  // A headless run without --frames lasts as long as its script, or a single frame when it has
  // none.
  if (options_.headless && !options_.frames && (!hasScript_ || script_.finished())) return stop(0);
}

void Host::stop(int exitCode) {
  exitCode_ = exitCode;
  running_ = false;
}

// Empties the event queue before the next steps are played. False means the window was asked to
// close; run() then leaves its loop without going through stop(), so exitCode_ keeps its value.
bool Host::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) handleMouse(true, false, event.button.x, event.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) handleMouse(false, true, event.button.x, event.button.y);
        break;
      case SDL_MOUSEMOTION:
        handleMouse(false, false, event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEWHEEL:
        handleWheel(event.wheel);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handleKey(event.key);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimising can bring both events, and so can restoring; the inBackground_ checks in
            // enterBackground() and enterForeground() let only the first one through.
            enterBackground();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            enterForeground();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

// The device's Back key, and the desktop's own fullscreen keys.
void Host::handleKey(const SDL_KeyboardEvent& key) {
  // Holding a key down sends repeats, which would otherwise switch fullscreen back and forth.
  if (key.repeat) return;
  bool down = key.type == SDL_KEYDOWN;
  SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_ESCAPE || code == SDLK_BACKSPACE || code == SDLK_AC_BACK) {
    // The game acts on the release, which is where a recording puts the key.
    if (down) {
      events().keyPressed(engine::KeyCode::Back);
    } else {
      recorder_.note(frames_, "key back");
      events().keyReleased(engine::KeyCode::Back);
    }
  } else if (down && (code == SDLK_F11 || (code == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)))) {
    window_->toggleFullscreen();
  }
}

// The mouse is one finger: pressed, it touches; moved while pressed, it drags.
void Host::handleMouse(bool down, bool up, int x, int y) {
  // Mouse events arrive in frame pixels, while the game's touches are in the director's points.
  // mouseDown_ pairs them up: a move or release counts only after a press, so plain hovering sends
  // nothing.
  engine::Vec2 point = director().pixelToPoint({static_cast<float>(x), static_cast<float>(y)});
  if (down) {
    mouseDown_ = true;
    touchDown(point);
  } else if (up && mouseDown_) {
    mouseDown_ = false;
    touchUp(point);
  } else if (!down && !up && mouseDown_) {
    touchMove(point);
  }
}

// SDL counts a wheel turned away from the user as positive y, as the engine
// does, unless the system reports the axes flipped ("natural" scrolling).
void Host::handleWheel(const SDL_MouseWheelEvent& wheel) {
  // With flipped axes a preciseY of -1 becomes 1 before it reaches the game.
  float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  events().wheelScrolled(director().pixelToPoint(window_->mouseInFrame()),
                         {wheel.preciseX * flip, wheel.preciseY * flip});
}

// frames_ is the number of frames already counted, so a touch noted at 120 comes before the frame
// that raises the count to 121. touchMove() and touchUp() follow the same rule.
void Host::touchDown(engine::Vec2 point) {
  recorder_.notePoint(frames_, "touch-down", point);
  events().touchBegan(kMouseTouchId, point);
}

void Host::touchMove(engine::Vec2 point) {
  recorder_.notePoint(frames_, "touch-move", point);
  events().touchMoved(kMouseTouchId, point);
}

void Host::touchUp(engine::Vec2 point) {
  recorder_.notePoint(frames_, "touch-up", point);
  events().touchEnded(kMouseTouchId, point);
}

// A whole key stroke in one call. It leaves the same single note as a release in handleKey(), so
// both replay alike.
void Host::keyBack() {
  recorder_.note(frames_, "key back");
  events().keyPressed(engine::KeyCode::Back);
  events().keyReleased(engine::KeyCode::Back);
}

void Host::enterBackground() {
  if (inBackground_) return;
  recorder_.note(frames_, "background");
  inBackground_ = true;
  app_->didEnterBackground();
}

void Host::enterForeground() {
  if (!inBackground_) return;
  recorder_.note(frames_, "foreground");
  inBackground_ = false;
  app_->willEnterForeground();
}

void Host::advanceClock(double seconds) {
  // Fractions are dropped towards zero: 1.9 moves the clock by 1. The note holds the whole number,
  // so a replay moves it by the same amount.
  auto whole = static_cast<int64_t>(seconds);
  recorder_.note(frames_, "advance-clock " + std::to_string(whole));
  engine::Clock::instance().advance(whole);
}

// Draws the current scene again into a software renderer of its own, so it works without a window
// and leaves the one on screen alone. Returns an empty string on success and otherwise the error
// text, as dump() does.
std::string Host::screenshot(const std::string& file) {
  engine::Size frame = director().frameSize();
  engine::SoftwareRenderer offscreen(static_cast<int>(frame.width), static_cast<int>(frame.height),
                                     director().viewScale());
  director().drawScene(offscreen);
  if (!offscreen.savePng(file)) return "cannot write the screenshot " + file;
  return "";
}

std::string Host::dump(const std::string& file) {
  if (!writeSnapshot(file)) return "cannot write the snapshot " + file;
  return "";
}

}  // namespace desktop
