#pragma once
// The art generator's entry point: reads every recipe (*.json, in name order,
// folders included) under recipesDir and writes the sheets and pictures they
// describe under outDir. Returns 0 on success; otherwise non-zero after one
// line per broken recipe on standard error, naming the recipe and the fault.

#include <string>

int buildArt(const std::string& recipesDir, const std::string& outDir);
