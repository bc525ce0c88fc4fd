/*
 * Turns property-list XML into a SpriteSheet without touching files or textures. parseSpriteSheet
 * runs pugixml over the text, then readSheet finds the frames dictionary, settles the format and
 * hands each entry to that format's reader. The small helpers turn one value element into numbers
 * or a flag and throw SheetError at the first fault. Only parseSpriteSheet catches it, so a sheet
 * comes back complete or not at all.
 */
#include "engine/assets/plist.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/platform/log.h"

namespace engine {

namespace {

// Thrown inside the parser only; parseSpriteSheet turns it into the log line.
struct SheetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The value element that follows <key>name</key> in a <dict>, or an empty node.
pugi::xml_node dictValue(pugi::xml_node dict, const char* name) {
  // Keys and values are siblings in turn, so the value is the node right after the matching key;
  // with duplicate keys the first wins. An empty dict has no children and gives an empty node, so
  // a lookup in a missing dictionary needs no check of its own.
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    if (std::strcmp(key.child_value(), name) == 0) return key.next_sibling();
  }
  return {};
}

// The frame name serves only the error text, so that the log line tells which entry is broken.
pugi::xml_node requireValue(pugi::xml_node dict, const char* name, const std::string& frame) {
  pugi::xml_node value = dictValue(dict, name);
  if (!value) throw SheetError("frame \"" + frame + "\" has no \"" + name + "\"");
  return value;
}

// Reads exactly `count` numbers from text such as "{{1,2},{30,40}}"; only
// braces, commas and blanks may sit between them.
void readNumbers(const char* text, float* out, int count, const std::string& what) {
  // Nesting is ignored and only the order counts: "{{1,2},{30,40}}" fills out with 1, 2, 30, 40.
  int found = 0;
  const char* p = text;
  while (*p) {
    if (std::strchr("{}, \t\r\n", *p)) {
      ++p;
      continue;
    }
    char* end = nullptr;
    float value = std::strtof(p, &end);
    // strtof leaves end at p when no number starts there, as at a letter. The found == count test
    // catches one number too many before the store below could write past the end of out.
    if (end == p || found == count) throw SheetError("bad geometry \"" + std::string(text) + "\" for " + what);
    out[found++] = value;
    p = end;
  }
  // Too few numbers fail as well: "{1,2}" read as a rectangle stops with found at 2, not 4, and
  // would leave half the array unset.
  if (found != count) throw SheetError("bad geometry \"" + std::string(text) + "\" for " + what);
}

Rect readRect(pugi::xml_node value, const std::string& what) {
  float n[4];
  readNumbers(value.child_value(), n, 4, what);
  return {n[0], n[1], n[2], n[3]};
}

Vec2 readPoint(pugi::xml_node value, const std::string& what) {
  float n[2];
  readNumbers(value.child_value(), n, 2, what);
  return {n[0], n[1]};
}

Size readSize(pugi::xml_node value, const std::string& what) {
  Vec2 p = readPoint(value, what);
  return {p.x, p.y};
}

// <true/> or <false/>; an absent flag means false.
bool readFlag(pugi::xml_node value) { return value && std::strcmp(value.name(), "true") == 0; }

SheetFrame readFormat2Frame(const std::string& name, pugi::xml_node dict) {
  SheetFrame frame;
  frame.name = name;
  frame.rect = readRect(requireValue(dict, "frame", name), name);
  frame.offset = readPoint(requireValue(dict, "offset", name), name);
  frame.sourceSize = readSize(requireValue(dict, "sourceSize", name), name);
  frame.rotated = readFlag(dictValue(dict, "rotated"));
  return frame;
}

void readFormat3Frame(const std::string& name, pugi::xml_node dict, std::vector<SheetFrame>& out) {
  SheetFrame frame;
  frame.name = name;
  frame.rect = readRect(requireValue(dict, "textureRect", name), name);
  frame.offset = readPoint(requireValue(dict, "spriteOffset", name), name);
  frame.sourceSize = readSize(requireValue(dict, "spriteSourceSize", name), name);
  frame.rotated = readFlag(dictValue(dict, "textureRotated"));
  // The frame itself goes in before its aliases, which are copies differing only in name. Without
  // an aliases entry the node is empty and the loop below does not run.
  out.push_back(frame);
  pugi::xml_node aliases = dictValue(dict, "aliases");
  for (pugi::xml_node alias = aliases.child("string"); alias; alias = alias.next_sibling("string")) {
    SheetFrame copy = frame;
    copy.name = alias.child_value();
    out.push_back(copy);
  }
}

int sheetFormat(pugi::xml_node metadata) {
  pugi::xml_node format = dictValue(metadata, "format");
  if (!format) return 2;  // sheets without metadata use the format 2 keys
  // atoi gives 0 for text that is no number, and readSheet then refuses it as unsupported format
  // 0.
  return std::atoi(format.child_value());
}

SpriteSheet readSheet(const pugi::xml_document& document) {
  pugi::xml_node root = document.child("plist").child("dict");
  if (!root) throw SheetError("no <plist><dict> at the top");
  pugi::xml_node frames = dictValue(root, "frames");
  if (!frames || std::strcmp(frames.name(), "dict") != 0) throw SheetError("no \"frames\" dictionary");
  pugi::xml_node metadata = dictValue(root, "metadata");
  int format = sheetFormat(metadata);
  // Format 1 is let through and read with the format 2 keys, since only 3 takes the other branch
  // below.
  if (format != 1 && format != 2 && format != 3) throw SheetError("unsupported format " + std::to_string(format));

  SpriteSheet sheet;
  // A missing metadata dictionary or key gives an empty string here, not null, and is no error:
  // the caller may supply the texture itself.
  sheet.textureFile = dictValue(metadata, "textureFileName").child_value();
  for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
    std::string name = key.child_value();
    pugi::xml_node dict = key.next_sibling();
    // A key with nothing after it gives an empty node, whose name is "", so it is refused here
    // too.
    if (std::strcmp(dict.name(), "dict") != 0) throw SheetError("frame \"" + name + "\" is not a dictionary");
    if (format == 3) {
      readFormat3Frame(name, dict, sheet.frames);
    } else {
      sheet.frames.push_back(readFormat2Frame(name, dict));
    }
  }
  return sheet;
}

}  // namespace

std::optional<SpriteSheet> parseSpriteSheet(const std::string& xmlText,
                                            const std::string& fileNameForLogs) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
  if (!parsed) {
    logf("bad sprite sheet %s: %s at byte %td", fileNameForLogs.c_str(), parsed.description(),
         parsed.offset);
    return std::nullopt;
  }
  try {
    return readSheet(document);
  } catch (const SheetError& error) {
    logf("bad sprite sheet %s: %s", fileNameForLogs.c_str(), error.what());
    return std::nullopt;
  }
}

}  // namespace engine
