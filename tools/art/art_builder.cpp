/*
 * Turns a folder of recipes into sprite sheets, each a PNG with its property list, and single
 * pictures, all drawn with cairo. Recipes are taken one at a time in sorted order: parsed, checked
 * against the outputs claimed so far in the run, and only then painted. An ArtError ends the
 * recipe that raised it, while the others still run and the final result becomes 1. The build
 * functions own the surfaces they create or get from paintPiece, and release them on the error
 * path too.
 */
#include "tools/art/art_builder.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

#include "tools/art/picture_writer.h"
#include "tools/art/recipe.h"
#include "tools/art/sheet_packer.h"

namespace fs = std::filesystem;

namespace art {

namespace {

// In pixels. Without a gap between frames, smoothed drawing at a frame's edge could pick up colour
// from its neighbour.
constexpr int kFramePadding = 2;

std::vector<fs::path> recipeFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order is unspecified. Sorting fixes the order of the messages and which of two
  // clashing recipes counts as the first writer.
  std::sort(files.begin(), files.end());
  return files;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The message leaves out the path because buildArt puts the recipe's name in front of it.
  if (!in) throw ArtError("cannot read the file");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void buildSheet(const SheetRecipe& sheet, const fs::path& outDir) {
  std::vector<FrameBox> boxes;
  for (const ArtPiece& frame : sheet.frames) boxes.push_back({frame.name, frame.width, frame.height});
  // The layout is worked out from sizes alone, before any painting, because the texture must be
  // created at its final size. The loop below relies on layout.frames having the same order as
  // sheet.frames.
  SheetLayout layout = packShelves(boxes, kFramePadding);
  cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
  cairo_t* cr = cairo_create(texture);
  try {
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
      cairo_surface_t* picture = paintPiece(sheet.frames[i]);
      cairo_set_source_surface(cr, picture, layout.frames[i].x, layout.frames[i].y);
      cairo_paint(cr);
      // The context holds its own reference to its current source, so this gives up only the
      // reference owned here.
      cairo_surface_destroy(picture);
    }
    cairo_destroy(cr);
    // Tells the handler below that the context is already gone. Without it, a failed write would
    // destroy it twice.
    cr = nullptr;
    fs::path base = outDir / sheet.path;
    // The property list lies beside the texture, so it names the file without its folder.
    std::string textureName = base.filename().string() + ".png";
    writePicture(texture, base.string() + ".png");
    std::ofstream plist(base.string() + ".plist", std::ios::binary | std::ios::trunc);
    plist << sheetPropertyList(layout, textureName);
    // A failed open and a failed write both leave the stream in a failed state, so one test covers
    // them.
    if (!plist) throw ArtError("cannot write " + base.string() + ".plist");
  } catch (...) {
    if (cr) cairo_destroy(cr);
    cairo_surface_destroy(texture);
    throw;
  }
  cairo_surface_destroy(texture);
}

void buildPicture(const ArtPiece& picture, const fs::path& outDir) {
  cairo_surface_t* surface = paintPiece(picture);
  try {
    // The picture's name already carries its extension, unlike a sheet's path, which gets .png and
    // .plist added.
    writePicture(surface, (outDir / picture.name).string());
  } catch (...) {
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_surface_destroy(surface);
}

// Every output file's path, so that two recipes never write the same file.
std::vector<std::string> outputsOf(const RecipeFile& recipe) {
  // These strings must be spelled as the build functions form them, relative to the output folder,
  // or a clash goes unnoticed.
  std::vector<std::string> outputs;
  for (const SheetRecipe& sheet : recipe.sheets) {
    outputs.push_back(sheet.path + ".plist");
    outputs.push_back(sheet.path + ".png");
  }
  for (const ArtPiece& picture : recipe.pictures) outputs.push_back(picture.name);
  return outputs;
}

}  // namespace

}  // namespace art

int buildArt(const std::string& recipesDir, const std::string& outDir) {
  std::error_code error;
  if (!fs::is_directory(recipesDir, error)) {
    std::cerr << "art: " << recipesDir << ": not a folder of recipes\n";
    return 1;
  }
  int failures = 0;
  std::map<std::string, std::string> writers;  // output file -> recipe that writes it
  for (const fs::path& file : art::recipeFiles(recipesDir)) {
    std::string recipeName = fs::relative(file, recipesDir, error).generic_string();
    try {
      art::RecipeFile recipe = art::parseRecipe(art::readText(file));
      for (const std::string& output : art::outputsOf(recipe)) {
        // emplace leaves an existing entry alone, so on a clash it->second is the recipe that
        // claimed the file first. A recipe listing one output twice fails as well. All claims come
        // before any painting, so a clashing recipe does not overwrite the first one's file.
        auto [it, fresh] = writers.emplace(output, recipeName);
        if (!fresh) throw art::ArtError(output + " is also written by " + it->second);
      }
      for (const art::SheetRecipe& sheet : recipe.sheets) art::buildSheet(sheet, outDir);
      for (const art::ArtPiece& picture : recipe.pictures) art::buildPicture(picture, outDir);
    } catch (const art::ArtError& fault) {
      std::cerr << "art: recipe " << recipeName << ": " << fault.what() << "\n";
      ++failures;
    }
  }
  // Lettering leaves fonts in cairo's and fontconfig's caches; hand them
  // back so a leak check of the tool sees only its own memory.
  cairo_debug_reset_static_data();
  FcFini();
  return failures == 0 ? 0 : 1;
}
