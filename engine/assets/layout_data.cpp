/*
 * Turns the JSON text of a layout into a tree of widgets plus a list of named actions. parseLayout
 * parses the text, then readLayout descends through readWidget for the tree and through
 * readAction, readTrack and readKeyframe for the actions, each handing its path down so that an
 * error can name the spot. The converters throw FormatError from any depth; parseLayout catches
 * it, logs it and returns null, so no partly read layout gets out. Members the readers do not look
 * up are ignored without a message.
 */
#include "engine/assets/layout_data.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/json_fields.h"
#include "engine/platform/file_system.h"
#include "engine/platform/log.h"

namespace engine {

// Takes the last keyframe of a track as its end, which relies on readTrack having sorted them by
// time. Tracks ending at 0.5 and 1.2 give 1.2; an action without keyframes lasts 0.
float LayoutActionData::duration() const {
  float end = 0;
  for (const TrackData& track : tracks) {
    if (!track.keyframes.empty()) end = std::max(end, track.keyframes.back().time);
  }
  return end;
}

namespace {

using namespace json_fields;

// Deeper widget trees than this are refused rather than risking the stack.
constexpr int kMaxDepth = 64;
// Frames per second of keyframes given by frame number, unless the action says.
constexpr float kDefaultFrameRate = 60;

float asNonNegative(const Json& v, const std::string& where) {
  float f = asNumber(v, where);
  if (f < 0) fail(where, "must not be negative");
  return f;
}

// Out-of-range values are clamped here, not refused as in asChannel: 300 becomes 255, -5 becomes 0
// and 127.5 rounds to 128.
uint8_t asOpacity(const Json& v, const std::string& where) {
  return static_cast<uint8_t>(std::lround(std::clamp(asNumber(v, where), 0.0f, 255.0f)));
}

uint8_t asChannel(const Json& v, const std::string& where) {
  int c = asInt(v, where);
  // Checked while still an int, because narrowing first would wrap 256 to 0 and hide the error.
  if (c < 0 || c > 255) fail(where, "expected 0 to 255");
  return static_cast<uint8_t>(c);
}

// [r, g, b] or [r, g, b, a], each 0..255; alpha defaults to opaque.
Color4B asColor(const Json& v, const std::string& where) {
  if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) fail(where, "expected [r, g, b] or [r, g, b, a]");
  Color4B c{asChannel(v[0], indexPath(where, 0)), asChannel(v[1], indexPath(where, 1)),
            asChannel(v[2], indexPath(where, 2)), 255};
  if (v.Size() == 4) c.a = asChannel(v[3], indexPath(where, 3));
  return c;
}

// A fourth element is still checked before it is dropped: [255, 0, 0, 10] gives plain red, while
// [255, 0, 0, 300] fails.
Color3B asColor3(const Json& v, const std::string& where) {
  Color4B c = asColor(v, where);
  return {c.r, c.g, c.b};
}

// "path/to/file.png" or {"frame": "name.png"}.
ImageRef asImage(const Json& v, const std::string& where) {
  if (v.IsString()) return {ImageSource::File, asString(v, where)};
  if (v.IsObject()) {
    auto frame = v.FindMember("frame");
    if (frame != v.MemberEnd()) return {ImageSource::Frame, asString(frame->value, memberPath(where, "frame"))};
  }
  fail(where, "expected a file path or {\"frame\": name}");
}

char asStartChar(const Json& v, const std::string& where) {
  std::string s = asString(v, where);
  // Counts bytes, so a character outside ASCII, which takes several bytes in UTF-8, is refused.
  if (s.size() != 1) fail(where, "expected one character");
  return s[0];
}

BarDirection asDirection(const Json& v, const std::string& where) {
  std::string s = asString(v, where);
  if (s == "left") return BarDirection::FromLeft;
  if (s == "right") return BarDirection::FromRight;
  fail(where, "expected \"left\" or \"right\"");
}

WidgetKind asKind(const Json& v, const std::string& where) {
  static const std::pair<const char*, WidgetKind> kinds[] = {
      {"panel", WidgetKind::Panel},           {"button", WidgetKind::Button},
      {"image", WidgetKind::Image},           {"numberLabel", WidgetKind::NumberLabel},
      {"loadingBar", WidgetKind::LoadingBar}, {"text", WidgetKind::Text}};
  std::string s = asString(v, where);
  for (const auto& [name, kind] : kinds) {
    if (s == name) return kind;
  }
  fail(where, "unknown widget type '" + s + "'");
}

// Reads `key` into `out` when the object has it.
template <typename T, typename Convert>
void readOptional(const Json& object, const char* key, const std::string& where, T& out, Convert convert) {
  // A missing key leaves `out` untouched, so callers set the default beforehand. An explicit null
  // counts as present and goes to the converter.
  auto found = object.FindMember(key);
  if (found != object.MemberEnd()) out = convert(found->value, memberPath(where, key));
}

void readCommon(const Json& v, const std::string& where, WidgetData& w) {
  readOptional(v, "tag", where, w.tag, asInt);
  readOptional(v, "name", where, w.name, asString);
  readOptional(v, "x", where, w.position.x, asNumber);
  readOptional(v, "y", where, w.position.y, asNumber);
  // -1 means "not given"; asNonNegative keeps the file from supplying it. Width 200 alone gives a
  // size of 200 by 0, and with neither member w.size keeps its initial value.
  float width = -1, height = -1;
  readOptional(v, "width", where, width, asNonNegative);
  readOptional(v, "height", where, height, asNonNegative);
  if (width >= 0 || height >= 0) w.size = Size(std::max(width, 0.0f), std::max(height, 0.0f));
  // This default and the one for touchEnabled depend on w.kind, so the type must be read before
  // this function runs. Each is set just before its optional read so that the file's value wins.
  w.anchor = w.kind == WidgetKind::Panel ? Vec2(0, 0) : Vec2(0.5f, 0.5f);
  readOptional(v, "anchor", where, w.anchor, asPair);
  readOptional(v, "visible", where, w.visible, asBool);
  w.touchEnabled = w.kind == WidgetKind::Button;
  readOptional(v, "touchEnabled", where, w.touchEnabled, asBool);
  readOptional(v, "z", where, w.z, asInt);
  readOptional(v, "scaleX", where, w.scaleX, asNumber);
  readOptional(v, "scaleY", where, w.scaleY, asNumber);
  readOptional(v, "rotation", where, w.rotation, asNumber);
  readOptional(v, "opacity", where, w.opacity, asOpacity);
}

// Reads the same members whatever the widget's kind, so a malformed "percent" fails the layout
// even on a button.
void readKindSpecific(const Json& v, const std::string& where, WidgetData& w) {
  readOptional(v, "image", where, w.image, asImage);
  readOptional(v, "normal", where, w.normal, asImage);
  readOptional(v, "pressed", where, w.pressed, asImage);
  readOptional(v, "disabled", where, w.disabled, asImage);
  readOptional(v, "charMap", where, w.charMap, asString);
  readOptional(v, "itemWidth", where, w.itemWidth, asInt);
  readOptional(v, "itemHeight", where, w.itemHeight, asInt);
  readOptional(v, "startChar", where, w.startChar, asStartChar);
  readOptional(v, "text", where, w.text, asString);
  readOptional(v, "percent", where, w.percent, asNumber);
  w.percent = std::clamp(w.percent, 0.0f, 100.0f);
  readOptional(v, "direction", where, w.direction, asDirection);
  readOptional(v, "font", where, w.font, asString);
  readOptional(v, "fontSize", where, w.fontSize, asNonNegative);
  readOptional(v, "color", where, w.color, asColor3);
  auto background = v.FindMember("backgroundColor");
  if (background != v.MemberEnd()) w.backgroundColor = asColor(background->value, memberPath(where, "backgroundColor"));
  readOptional(v, "backgroundImage", where, w.backgroundImage, asImage);
  readOptional(v, "clipping", where, w.clipping, asBool);
}

// The root has depth 0, so a widget at depth 64 is accepted and one at 65 is refused before its
// members are read, which bounds the recursion.
WidgetData readWidget(const Json& value, const std::string& where, int depth) {
  if (depth > kMaxDepth) fail(where, "widgets nested too deeply");
  const Json& v = asObject(value, where);
  WidgetData w;
  readOptional(v, "type", where, w.kind, asKind);
  readCommon(v, where, w);
  readKindSpecific(v, where, w);
  auto children = v.FindMember("children");
  if (children != v.MemberEnd()) {
    std::string at = memberPath(where, "children");
    for (const Json& child : asArray(children->value, at).GetArray()) {
      // The child is read before it is appended, so size() is its index in the file: the third
      // child gets "children[2]".
      w.children.push_back(readWidget(child, indexPath(at, w.children.size()), depth + 1));
    }
  }
  return w;
}

KeyframeData readKeyframe(const Json& value, const std::string& where, float frameRate) {
  const Json& v = asObject(value, where);
  KeyframeData k;
  auto frame = v.FindMember("frame");
  auto time = v.FindMember("time");
  // "frame" wins when both are given, and "time" is then not even checked. Frame 30 at 60 frames
  // per second becomes 0.5 seconds.
  if (frame != v.MemberEnd()) {
    k.time = asNonNegative(frame->value, memberPath(where, "frame")) / frameRate;
  } else if (time != v.MemberEnd()) {
    k.time = asNonNegative(time->value, memberPath(where, "time"));
  } else {
    fail(where, "missing 'frame' or 'time'");
  }
  readOptional(v, "x", where, k.x, asNumber);
  readOptional(v, "y", where, k.y, asNumber);
  readOptional(v, "scaleX", where, k.scaleX, asNumber);
  readOptional(v, "scaleY", where, k.scaleY, asNumber);
  readOptional(v, "rotation", where, k.rotation, asNumber);
  // Goes through asOpacity so that keyframes are clamped and rounded just as a widget's own
  // opacity is.
  readOptional(v, "opacity", where, k.opacity, [](const Json& o, const std::string& at) {
    return static_cast<float>(asOpacity(o, at));
  });
  readOptional(v, "visible", where, k.visible, asBool);
  return k;
}

TrackData readTrack(const Json& value, const std::string& where, float frameRate) {
  const Json& v = asObject(value, where);
  TrackData track;
  auto widget = v.FindMember("widget");
  std::string widgetAt = memberPath(where, "widget");
  if (widget == v.MemberEnd()) fail(where, "missing 'widget'");
  // A string selects the widget by name and an integer by tag; whether such a widget exists is not
  // checked here.
  if (widget->value.IsString()) {
    track.name = asString(widget->value, widgetAt);
  } else if (widget->value.IsInt()) {
    track.tag = widget->value.GetInt();
  } else {
    fail(widgetAt, "expected a tag or a name");
  }
  auto keyframes = v.FindMember("keyframes");
  if (keyframes != v.MemberEnd()) {
    std::string at = memberPath(where, "keyframes");
    for (const Json& k : asArray(keyframes->value, at).GetArray()) {
      track.keyframes.push_back(readKeyframe(k, indexPath(at, track.keyframes.size()), frameRate));
    }
  }
  // Sorting waits until all keyframes are read, so error paths show positions in the file.
  // Keyframes with equal times keep their file order, and duration() needs the latest one at the
  // back.
  std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                   [](const KeyframeData& a, const KeyframeData& b) { return a.time < b.time; });
  return track;
}

LayoutActionData readAction(const Json& value, const std::string& where) {
  const Json& v = asObject(value, where);
  LayoutActionData action;
  auto name = v.FindMember("name");
  if (name == v.MemberEnd()) fail(where, "missing 'name'");
  action.name = asString(name->value, memberPath(where, "name"));
  readOptional(v, "loop", where, action.loop, asBool);
  // Settled before the tracks are read, since readKeyframe needs it to convert frame numbers; the
  // order of the members in the file does not matter.
  float frameRate = kDefaultFrameRate;
  readOptional(v, "frameRate", where, frameRate, asNumber);
  // readKeyframe divides by this rate, so zero must stop here, and a negative rate would give
  // negative times.
  if (frameRate <= 0) fail(memberPath(where, "frameRate"), "must be positive");
  auto tracks = v.FindMember("tracks");
  if (tracks != v.MemberEnd()) {
    std::string at = memberPath(where, "tracks");
    for (const Json& t : asArray(tracks->value, at).GetArray()) {
      action.tracks.push_back(readTrack(t, indexPath(at, action.tracks.size()), frameRate));
    }
  }
  return action;
}

LayoutData readLayout(const Json& doc) {
  const Json& v = asObject(doc, "");
  auto version = v.FindMember("version");
  // A file without a version is accepted. asInt has already proved the value an integer when the
  // message calls GetInt.
  if (version != v.MemberEnd() && asInt(version->value, "version") != 1) {
    fail("version", "unsupported version " + std::to_string(version->value.GetInt()));
  }
  LayoutData layout;
  auto design = v.FindMember("designSize");
  if (design != v.MemberEnd()) {
    Vec2 size = asPair(design->value, "designSize");
    layout.designSize = Size(size.x, size.y);
  }
  auto root = v.FindMember("root");
  // The root is the one required member at this level; designSize and actions may be left out.
  if (root == v.MemberEnd()) fail("", "missing 'root'");
  layout.root = readWidget(root->value, "root", 0);
  auto actions = v.FindMember("actions");
  if (actions != v.MemberEnd()) {
    for (const Json& a : asArray(actions->value, "actions").GetArray()) {
      layout.actions.push_back(readAction(a, indexPath("actions", layout.actions.size())));
    }
  }
  return layout;
}

}  // namespace

std::shared_ptr<const LayoutData> parseLayout(std::string_view text, const std::string& fileName) {
  rapidjson::Document doc;
  // Iterative parsing: deeply nested input cannot exhaust the stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (doc.HasParseError()) {
    logf("bad layout %s: broken JSON at offset %zu: %s", fileName.c_str(), doc.GetErrorOffset(),
         rapidjson::GetParseError_En(doc.GetParseError()));
    return nullptr;
  }
  try {
    return std::make_shared<const LayoutData>(readLayout(doc));
  } catch (const FormatError& e) {
    // Problems with the document as a whole carry an empty path, so the line then goes straight to
    // the message, such as "missing 'root'".
    std::string where = e.where.empty() ? "" : e.where + ": ";
    logf("bad layout %s: %s%s", fileName.c_str(), where.c_str(), e.what.c_str());
    return nullptr;
  }
}

// A file that cannot be read logs its own message here; otherwise parseLayout does the logging, so
// a failure still gives one line.
std::shared_ptr<const LayoutData> loadLayoutFile(const std::string& path) {
  std::optional<std::string> text = FileSystem::instance().readFileIfExists(path);
  if (!text) {
    logf("missing layout %s", path.c_str());
    return nullptr;
  }
  return parseLayout(*text, path);
}

}  // namespace engine
