#pragma once
// UI layout files (our own JSON format; see docs/formats.md, "UI layouts"):
// a tree of widgets and the named actions that animate them, as parsed.
//
// A file is all or nothing: broken JSON, a missing root or a value of the
// wrong type logs one line naming the file and what is wrong, and the
// caller gets null. Members the file leaves out take their defaults below;
// members nobody reads are ignored.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

// Where a picture comes from: an image file (asset path) or a sprite frame
// from the frame cache.
enum class ImageSource { File, Frame };

struct ImageRef {
  ImageSource source = ImageSource::File;
  std::string name;  // empty: no picture
  bool empty() const { return name.empty(); }
};

enum class WidgetKind { Panel, Button, Image, NumberLabel, LoadingBar, Text };

// The side a loading bar fills from.
enum class BarDirection { FromLeft, FromRight };

struct WidgetData {
  WidgetKind kind = WidgetKind::Panel;
  int tag = -1;
  std::string name;
  Vec2 position;
  std::optional<Size> size;  // pictures give their own size when absent
  Vec2 anchor;               // panels (0, 0), everything else (0.5, 0.5)
  bool visible = true;
  bool touchEnabled = false;  // buttons default to true
  int z = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // degrees, clockwise
  uint8_t opacity = 255;

  ImageRef image;                      // image views and loading bars
  ImageRef normal, pressed, disabled;  // buttons
  std::string charMap;                 // number labels: the digit picture
  int itemWidth = 0, itemHeight = 0;   // glyph size in the digit picture, pixels
  char startChar = '0';                // the first glyph's character
  std::string text;                    // number labels and text widgets
  float percent = 100;                 // loading bars, 0..100
  BarDirection direction = BarDirection::FromLeft;
  std::string font = "Arial";          // text widgets
  float fontSize = 12;
  Color3B color;
  std::optional<Color4B> backgroundColor;  // panels
  ImageRef backgroundImage;
  bool clipping = false;

  std::vector<WidgetData> children;
};

// The values one keyframe sets; the rest are left to the neighbouring keyframes.
struct KeyframeData {
  float time = 0;  // seconds from the action's start
  std::optional<float> x, y, scaleX, scaleY, rotation, opacity;
  std::optional<bool> visible;
};

// The keyframes of one widget, found by tag or, when the file names it by
// a string, by name.
struct TrackData {
  int tag = -1;
  std::string name;
  std::vector<KeyframeData> keyframes;  // in increasing time
};

struct LayoutActionData {
  std::string name;
  bool loop = false;
  std::vector<TrackData> tracks;
  // The time of the last keyframe of any track.
  float duration() const;
};

struct LayoutData {
  Size designSize{480, 320};
  WidgetData root;
  std::vector<LayoutActionData> actions;
};

// Parses a layout held in memory; fileName only names it in log lines.
std::shared_ptr<const LayoutData> parseLayout(std::string_view text, const std::string& fileName);
// Reads and parses a layout file (asset path); a missing file logs
// "missing layout <path>".
std::shared_ptr<const LayoutData> loadLayoutFile(const std::string& path);

}  // namespace engine
