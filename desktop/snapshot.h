#pragma once
// The JSON snapshot written by the `dump` script command.

#include <string>

namespace desktop {

// frame, time, the running scene's node tree and the running screen's state,
// with the summaries of the panels open over it under "panels".
std::string snapshotJson();
bool writeSnapshot(const std::string& path);

}  // namespace desktop
