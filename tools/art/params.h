#pragma once
// The parameters a recipe hands to a painter: numbers and texts by name. The
// numbered ranges of a frame entry ("level": [1, 4]) arrive here as numbers
// too, so a painter reads a frame's level or frame number like any setting.

#include <map>
#include <stdexcept>
#include <string>

#include "tools/art/paint_kit.h"

namespace art {

// A fault in a recipe or in what a painter was asked to draw; the builder
// names the recipe file in front of the message.
struct ArtError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Params {
 public:
  void setNumber(const std::string& key, double value);
  void setText(const std::string& key, const std::string& value);

  bool has(const std::string& key) const;
  double number(const std::string& key, double fallback) const;
  int integer(const std::string& key, int fallback) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  // A "#rrggbb" text; throws ArtError when present but malformed.
  Color color(const std::string& key, Color fallback) const;
  // A text that must be present; throws ArtError naming the key otherwise.
  std::string requiredText(const std::string& key) const;

 private:
  std::map<std::string, double> numbers_;
  std::map<std::string, std::string> texts_;
};

}  // namespace art
