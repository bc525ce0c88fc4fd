/*
 * Keeps numbers and texts in two maps, with a key in at most one of them because each setter
 * erases it from the other. Getters search only the map of their own type, so a text read as a
 * number gives the fallback.
 */
#include "tools/art/params.h"

#include <cmath>

namespace art {

void Params::setNumber(const std::string& key, double value) {
  texts_.erase(key);
  numbers_[key] = value;
}

void Params::setText(const std::string& key, const std::string& value) {
  numbers_.erase(key);
  texts_[key] = value;
}

bool Params::has(const std::string& key) const { return numbers_.count(key) || texts_.count(key); }

double Params::number(const std::string& key, double fallback) const {
  auto it = numbers_.find(key);
  return it == numbers_.end() ? fallback : it->second;
}

int Params::integer(const std::string& key, int fallback) const {
  // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3.
  return static_cast<int>(std::lround(number(key, fallback)));
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? fallback : it->second;
}

Color Params::color(const std::string& key, Color fallback) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return fallback;
  Color parsed;
  // Only an absent text gets the fallback; a malformed one stops the painter.
  if (!parseColor(it->second, parsed)) throw ArtError("parameter \"" + key + "\" is not a #rrggbb colour");
  return parsed;
}

std::string Params::requiredText(const std::string& key) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) throw ArtError("parameter \"" + key + "\" is missing");
  return it->second;
}

}  // namespace art
