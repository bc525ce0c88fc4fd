// tidewatch: the desktop host of the game.

#include <cstdio>
#include <string>
#include <vector>

#include "desktop/command_line.h"
#include "desktop/host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  desktop::ParseResult parsed = desktop::parseCommandLine(args);
  // A bad command line prints the usage to stderr and exits with 2; asking for help prints it to
  // stdout and counts as success.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tidewatch: %s\n%s", parsed.error.c_str(), desktop::usageText().c_str());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::fputs(desktop::usageText().c_str(), stdout);
    return 0;
  }
#ifdef TW_DEFAULT_ASSET_DIR
  // The folder built in at compile time is only a fallback, so one given on the command line wins.
  if (parsed.options.assetDir.empty()) parsed.options.assetDir = TW_DEFAULT_ASSET_DIR;
#endif
  desktop::Host host(parsed.options);
  return host.run();
}
