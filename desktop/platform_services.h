#pragma once
// Installs what the engine leaves to the platform and the desktop supplies
// whether or not a window opens: picture files and text. The host calls it
// at start; so do tests and benches, which draw and decode like the game.

namespace desktop {

void installPlatformServices();

}  // namespace desktop
