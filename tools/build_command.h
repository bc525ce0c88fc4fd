#pragma once
// `tidewatch-assets build SRC DST`: turns the asset sources into the asset
// root the game reads.

#include <string>

// Returns the process exit code: 0 on success, 1 when something failed
// (with a message on standard error).
int runBuild(const std::string& src, const std::string& dst);
