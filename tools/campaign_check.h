#pragma once
// Cross-checks of the campaign: every reference from one table or map to
// another resolves. Run by the asset build over the sources; a broken
// reference fails the build with a line naming it.

#include <string>

// srcRoot is the asset source folder (assets/); returns the number of
// broken references found (each reported on standard error).
int checkCampaign(const std::string& srcRoot);
