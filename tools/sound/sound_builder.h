#pragma once
// The sound generator's entry point: reads every recipe file (*.json, in
// name order, folders included) under recipesDir, synthesises each entry and
// writes it under outDir (the asset root) at the entry's "file" path: Ogg
// Vorbis for names ending in .ogg (any case), MP3 for .mp3. Returns 0 on
// success; otherwise non-zero after one line per broken recipe on standard
// error, naming the recipe file, the entry and the fault.

#include <string>

int buildSounds(const std::string& recipesDir, const std::string& outDir);
