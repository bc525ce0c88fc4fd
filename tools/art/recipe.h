#pragma once
// Art recipes: JSON files under assets/art/ that list sprite sheets (packed
// frames plus a property list) and single pictures, and for each picture the
// painter that draws it with its parameters. Frame entries with numbered
// ranges expand into one frame per combination.

#include <string>
#include <vector>

#include "tools/art/params.h"

namespace art {

// One picture to paint: a frame of a sheet or a file of its own.
struct ArtPiece {
  std::string name;  // frame name, or the file path relative to the output root
  int width = 0, height = 0;
  std::string painter;
  Params params;
};

struct SheetRecipe {
  std::string path;  // e.g. "Towers/pop": written as Towers/pop.plist and Towers/pop.png
  std::vector<ArtPiece> frames;
};

struct RecipeFile {
  std::vector<SheetRecipe> sheets;
  std::vector<ArtPiece> pictures;
};

// Throws ArtError describing the first fault (bad JSON, a missing or wrong
// member, an unknown painter, a repeated frame name).
RecipeFile parseRecipe(const std::string& jsonText);

}  // namespace art
