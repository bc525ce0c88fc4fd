/*
 * Builds all sounds from a folder of recipes. buildSounds lists the files in a fixed order, and
 * each one is parsed, rendered, encoded and written in turn. A set of output names is shared
 * across all files, so that two recipes cannot write the same sound. Faults are reported and the
 * work goes on, with the exit code telling whether there were any.
 */
#include "tools/sound/sound_builder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "tools/sound/encoders.h"
#include "tools/sound/sound_recipe.h"
#include "tools/sound/synth.h"

namespace fs = std::filesystem;

namespace {

// Vorbis quality 0.4 and 112 kbit/s MP3 keep every sound clean while the
// whole set stays around a megabyte.
constexpr float kVorbisQuality = 0.4f;
constexpr int kMp3Kbps = 112;

// Directory order is unspecified, so the list is sorted; this makes it predictable which of two
// clashing recipes comes first. The extension must be lower-case .json. A failure is left in
// `error`, and the list is then incomplete.
std::vector<fs::path> recipeFiles(const fs::path& dir, std::error_code& error) {
  std::vector<fs::path> files;
  // increment(error) reports a failure through `error`, where ++ would throw.
  for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::end(it); it.increment(error)) {
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool isMp3(const std::string& file) { return sound::endsWithIgnoringCase(file, ".mp3"); }

// Renders, encodes and writes one sound; returns the fault, or "".
std::string writeSound(const sound::SoundRecipe& recipe, const fs::path& outDir) {
  sound::Pcm pcm = sound::renderSound(recipe);
  // Encoding finishes before the target is opened, so a refusal leaves an existing file untouched.
  // The recipe parser admits two extensions, so whatever is not MP3 is Ogg.
  std::optional<std::string> bytes =
      isMp3(recipe.file) ? sound::encodeMp3(pcm, kMp3Kbps) : sound::encodeVorbis(pcm, kVorbisQuality);
  if (!bytes) return "the encoder refused " + std::to_string(recipe.rate) + " Hz with " +
                     std::to_string(recipe.channels) + " channel(s)";
  fs::path target = outDir / recipe.file;
  std::error_code error;
  // The error is not checked here: without the folder the stream fails to open, and the test of
  // `out` reports that.
  fs::create_directories(target.parent_path(), error);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << *bytes;
  if (!out) return "cannot write " + target.string();
  return "";
}

// Builds the sounds of one recipe file; false after reporting a fault.
bool buildRecipeFile(const fs::path& path, const fs::path& outDir, std::set<std::string>& written) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "sound: " << path.string() << ": cannot read\n";
    return false;
  }
  std::vector<sound::SoundRecipe> recipes;
  std::string fault = sound::parseRecipeFile(text.str(), recipes);
  if (!fault.empty()) {
    std::cerr << "sound: " << path.string() << ": " << fault << "\n";
    return false;
  }
  bool ok = true;
  for (const sound::SoundRecipe& recipe : recipes) {
    // The name is claimed before the sound is written, so a second recipe for it is refused even
    // if the first one failed. Names are compared exactly, including case.
    fault = written.insert(recipe.file).second ? writeSound(recipe, outDir) : "made by an earlier recipe too";
    if (!fault.empty()) {
      std::cerr << "sound: " << path.string() << ": " << recipe.file << ": " << fault << "\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int buildSounds(const std::string& recipesDir, const std::string& outDir) {
  std::error_code error;
  std::vector<fs::path> files = recipeFiles(recipesDir, error);
  if (error) {
    std::cerr << "sound: cannot read " << recipesDir << ": " << error.message() << "\n";
    return 1;
  }
  bool ok = true;
  std::set<std::string> written;
  // `&=` does not short-circuit, so later files are still built after a broken one.
  for (const fs::path& file : files) ok &= buildRecipeFile(file, outDir, written);
  return ok ? 0 : 1;
}
