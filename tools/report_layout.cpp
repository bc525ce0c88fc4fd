// `inspect` for UI layouts: the widget tree (what each widget is, its tag,
// name, place and pictures) and the named actions, as the engine's layout
// parser reads them.

#include "engine/assets/layout_data.h"
#include "tools/file_report.h"
#include "tools/report_json.h"

namespace {

using namespace report;

// The switch has no default, so a compiler can warn when a new enumerator lacks a name. The return
// after it covers values outside the enumeration.
const char* kindName(engine::WidgetKind kind) {
  switch (kind) {
    case engine::WidgetKind::Panel: return "panel";
    case engine::WidgetKind::Button: return "button";
    case engine::WidgetKind::Image: return "image";
    case engine::WidgetKind::NumberLabel: return "numberLabel";
    case engine::WidgetKind::LoadingBar: return "loadingBar";
    case engine::WidgetKind::Text: return "text";
  }
  return "panel";
}

// A picture as the file gives it: a path, or {"frame": name}; null when none.
void writeImage(Writer& json, const engine::ImageRef& image) {
  // Emptiness is tested before the source, so an empty reference prints null whichever source it
  // has.
  if (image.empty()) {
    json.Null();
  } else if (image.source == engine::ImageSource::Frame) {
    json.StartObject();
    json.Key("frame");
    writeString(json, image.name);
    json.EndObject();
  } else {
    writeString(json, image.name);
  }
}

// Writes one widget and then calls itself for the children, so the output nests as the tree does
// and the call depth equals the tree's depth. The common members come first, then those of the
// kind, then "children", which is an empty array for a leaf.
void writeWidget(Writer& json, const engine::WidgetData& widget) {
  json.StartObject();
  json.Key("type");
  json.String(kindName(widget.kind));
  json.Key("tag");
  json.Int(widget.tag);
  json.Key("name");
  writeString(json, widget.name);
  json.Key("position");
  writeNumbers(json, {widget.position.x, widget.position.y});
  json.Key("visible");
  json.Bool(widget.visible);
  json.Key("touchEnabled");
  json.Bool(widget.touchEnabled);
  // Pictures and texts are printed just for the kinds listed here; a new kind needs its own case
  // or its special members stay out of the report. A number label prints "charMap" and then shares
  // the "text" member with plain text.
  switch (widget.kind) {
    case engine::WidgetKind::Button:
      json.Key("normal");
      writeImage(json, widget.normal);
      json.Key("pressed");
      writeImage(json, widget.pressed);
      json.Key("disabled");
      writeImage(json, widget.disabled);
      break;
    case engine::WidgetKind::Image:
    case engine::WidgetKind::LoadingBar:
      json.Key("image");
      writeImage(json, widget.image);
      break;
    case engine::WidgetKind::NumberLabel:
      json.Key("charMap");
      writeString(json, widget.charMap);
      [[fallthrough]];
    case engine::WidgetKind::Text:
      json.Key("text");
      writeString(json, widget.text);
      break;
    case engine::WidgetKind::Panel:
      json.Key("backgroundImage");
      writeImage(json, widget.backgroundImage);
      break;
  }
  json.Key("children");
  json.StartArray();
  for (const auto& child : widget.children) writeWidget(json, child);
  json.EndArray();
  json.EndObject();
}

void writeAction(Writer& json, const engine::LayoutActionData& action) {
  json.StartObject();
  json.Key("name");
  writeString(json, action.name);
  json.Key("loop");
  json.Bool(action.loop);
  json.Key("duration");
  // The duration comes from a call on the action rather than a stored member, and writeNumber
  // prints 2.0 as 2.
  writeNumber(json, action.duration());
  json.Key("widgets");
  json.StartArray();
  for (const auto& track : action.tracks) {
    // A track is identified by its widget's name, or by its tag when the name is empty. The array
    // can therefore mix forms, such as ["title", 12], and the JSON type tells which one was used.
    if (track.name.empty()) {
      json.Int(track.tag);
    } else {
      writeString(json, track.name);
    }
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::optional<std::string> inspectLayout(const std::string& path, const std::string& text) {
  // The path goes to the parser along with the text. A failed parse returns before the writer
  // exists, so no partial JSON comes out.
  auto layout = engine::parseLayout(text, path);
  if (!layout) return std::nullopt;
  rapidjson::StringBuffer buffer;
  Writer json(buffer);
  json.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  json.StartObject();
  json.Key("designSize");
  writeNumbers(json, {layout->designSize.width, layout->designSize.height});
  json.Key("root");
  writeWidget(json, layout->root);
  json.Key("actions");
  json.StartArray();
  for (const auto& action : layout->actions) writeAction(json, action);
  json.EndArray();
  json.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}
