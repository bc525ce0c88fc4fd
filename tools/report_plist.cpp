// `inspect` for sprite sheets: the texture the sheet names and every frame
// as the engine's sheet parser reads it (texture pixels).

#include "engine/assets/plist.h"
#include "tools/file_report.h"
#include "tools/report_json.h"

namespace {

using namespace report;

// The rectangle is flattened to [x, y, width, height], and the offset and source size become
// pairs. All go through writeNumber, so 32.0 prints as 32.
void writeFrame(Writer& json, const engine::SheetFrame& frame) {
  json.StartObject();
  json.Key("rect");
  writeNumbers(json, {frame.rect.origin.x, frame.rect.origin.y, frame.rect.size.width,
                      frame.rect.size.height});
  json.Key("rotated");
  json.Bool(frame.rotated);
  json.Key("offset");
  writeNumbers(json, {frame.offset.x, frame.offset.y});
  json.Key("sourceSize");
  writeNumbers(json, {frame.sourceSize.width, frame.sourceSize.height});
  json.EndObject();
}

std::string sheetJson(const engine::SpriteSheet& sheet) {
  rapidjson::StringBuffer buffer;
  Writer json(buffer);
  json.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  json.StartObject();
  json.Key("texture");
  writeString(json, sheet.textureFile);
  json.Key("frames");
  json.StartObject();
  for (const engine::SheetFrame& frame : sheet.frames) {
    // Inside an object the writer takes strings in key position as keys, so this call names the
    // member and writeFrame must supply exactly one value for it. Two frames of the same name
    // would both be printed, since the writer does not look for duplicates.
    writeString(json, frame.name);
    writeFrame(json, frame);
  }
  json.EndObject();
  json.EndObject();
  // Copying up to the terminator loses nothing, because the writer escapes NUL bytes within
  // strings.
  return buffer.GetString();
}

}  // namespace

std::optional<std::string> inspectPlist(const std::string& path, const std::string& text) {
  std::optional<engine::SpriteSheet> sheet = engine::parseSpriteSheet(text, path);
  if (!sheet) return std::nullopt;
  return sheetJson(*sheet);
}
