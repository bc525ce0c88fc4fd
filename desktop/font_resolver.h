#pragma once
// Finds the font file for a family name through fontconfig, the way the
// desktop's own programs would: "Arial" comes out as an installed face with
// the same metrics (such as Liberation Sans), so text lays out at the sizes
// the game was designed for.

#include <string>

namespace desktop {

// The file of the regular face of a family. A family with no installed or
// metric-compatible face gives the default sans face and logs one line the
// first time it is asked for. Empty (with one log line) only when no font
// is installed at all. Results are cached per family.
std::string resolveFontFile(const std::string& family);

}  // namespace desktop
