#pragma once
// The game's side of the application life cycle. The host creates the one
// application object through createApplication() (defined by the game) and
// tells it when launching has finished and when it goes to the background
// and comes back.

#include <memory>
#include <optional>

namespace engine {

// What the host asks of the start, from its command line.
struct LaunchOptions {
  int startLevel = -1;  // a level to open straight away through the loading screen
  std::optional<long> seed;  // the random numbers' seed, instead of the game's own
};

class Application {
 public:
  virtual ~Application() = default;
  // Sets up the director and runs the first scene. False aborts the start.
  virtual bool didFinishLaunching(const LaunchOptions& options) = 0;
  virtual void didEnterBackground() = 0;
  virtual void willEnterForeground() = 0;
};

// Defined by the game.
std::unique_ptr<Application> createApplication();

}  // namespace engine
