#pragma once
// What the desktop does in place of the application's Java part. Closing the
// application ends the director; analytics calls are appended, one JSON line
// each ({"method": ..., "args": [...]}), to analytics.jsonl in the save
// directory; feedback, sharing, other games and advertising log one line.

#include <string>

namespace desktop {

// Registers a handler for every Java method the game calls.
void registerDesktopJavaSide(const std::string& saveDir);

}  // namespace desktop
