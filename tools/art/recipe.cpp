/*
 * Turns recipe JSON text into a RecipeFile and checks it on the way. parseRecipe hands each
 * element of "sheets" to readSheet and each element of "pictures" straight to expandEntry, which
 * readSheet also uses for its frames. expandEntry builds one base piece with the small readers for
 * size, parameters and ranges, then copies it once per combination of range values. The functions
 * share no state; a text saying which part of the recipe is being read is passed down to begin
 * their messages. The first fault throws ArtError, so a half-read recipe is not returned.
 */
#include "tools/art/recipe.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <set>
#include <utility>

#include "tools/art/painters.h"

namespace art {

namespace {

using Json = rapidjson::Value;

// One named counter from an entry's "each". Both ends count, so [1, 3] stands for three values,
// and readRanges lets through only ranges with first no greater than last, which the counting loop
// in expandEntry relies on.
struct NumberRange {
  std::string name;
  int first = 0, last = 0;
};

// The result refers into the parsed document and must not outlive it. The value passed in must
// already be known to be an object, because rapidjson's FindMember asserts on other types.
const Json& member(const Json& object, const char* key, const std::string& where) {
  auto it = object.FindMember(key);
  if (it == object.MemberEnd()) throw ArtError(where + ": missing \"" + key + "\"");
  return it->value;
}

std::string textMember(const Json& object, const char* key, const std::string& where) {
  const Json& value = member(object, key, where);
  if (!value.IsString()) throw ArtError(where + ": \"" + key + "\" is not a string");
  return value.GetString();
}

// [width, height] in pixels, from the entry or else the sheet's default.
void readSize(const Json& entry, const Json* fallback, const std::string& where, ArtPiece& piece) {
  // An entry's own "size" replaces the sheet's default as a whole. Single pictures come with no
  // default, so for them a missing "size" is an error.
  auto it = entry.FindMember("size");
  const Json* size = it != entry.MemberEnd() ? &it->value : fallback;
  if (!size) throw ArtError(where + ": missing \"size\"");
  // The order of the tests matters: array and length come before indexing, and IsInt before
  // GetInt, which asserts on a wrong type. A number written as 64.0 is refused too, since
  // rapidjson holds it as a double.
  if (!size->IsArray() || size->Size() != 2 || !(*size)[0].IsInt() || !(*size)[1].IsInt() ||
      (*size)[0].GetInt() <= 0 || (*size)[1].GetInt() <= 0 || (*size)[0].GetInt() > 4096 ||
      (*size)[1].GetInt() > 4096) {
    throw ArtError(where + ": \"size\" must be [width, height] in whole pixels, 1 to 4096");
  }
  piece.width = (*size)[0].GetInt();
  piece.height = (*size)[1].GetInt();
}

Params readParams(const Json& entry, const std::string& where) {
  Params params;
  auto it = entry.FindMember("params");
  if (it == entry.MemberEnd()) return params;
  if (!it->value.IsObject()) throw ArtError(where + ": \"params\" is not an object");
  for (const auto& field : it->value.GetObject()) {
    std::string key = field.name.GetString();
    if (field.value.IsNumber()) {
      params.setNumber(key, field.value.GetDouble());
    } else if (field.value.IsString()) {
      params.setText(key, field.value.GetString());
    } else if (field.value.IsBool()) {
      // A flag is stored as 1 or 0, so painters can read it with integer() just like a number.
      params.setNumber(key, field.value.GetBool() ? 1 : 0);
    } else {
      throw ArtError(where + ": parameter \"" + key + "\" must be a number, text or true/false");
    }
  }
  return params;
}

// The ranges come back in the order they are written in the JSON, and that order decides which one
// varies slowest. A missing or empty "each" gives no ranges, which expandEntry turns into exactly
// one piece.
std::vector<NumberRange> readRanges(const Json& entry, const std::string& where) {
  std::vector<NumberRange> ranges;
  auto it = entry.FindMember("each");
  if (it == entry.MemberEnd()) return ranges;
  if (!it->value.IsObject()) throw ArtError(where + ": \"each\" is not an object");
  for (const auto& field : it->value.GetObject()) {
    const Json& bounds = field.value;
    if (!bounds.IsArray() || bounds.Size() != 2 || !bounds[0].IsInt() || !bounds[1].IsInt() ||
        bounds[0].GetInt() > bounds[1].GetInt()) {
      throw ArtError(where + ": range \"" + std::string(field.name.GetString()) + "\" must be [first, last]");
    }
    ranges.push_back({field.name.GetString(), bounds[0].GetInt(), bounds[1].GetInt()});
  }
  return ranges;
}

// The name with every "{range}" replaced by that range's current value.
std::string fillName(std::string pattern, const std::vector<NumberRange>& ranges, const std::vector<int>& values) {
  for (size_t i = 0; i < ranges.size(); ++i) {
    std::string token = "{" + ranges[i].name + "}";
    // The search starts again from the front after each replacement, so a token used twice is
    // filled twice. It ends because each replacement removes a pair of braces and the digits put
    // in bring none.
    for (size_t at = pattern.find(token); at != std::string::npos; at = pattern.find(token)) {
      pattern.replace(at, token.size(), std::to_string(values[i]));
    }
  }
  return pattern;
}

// One entry, expanded over its ranges, the first range varying slowest.
std::vector<ArtPiece> expandEntry(const Json& entry, const Json* defaultSize, const char* nameKey,
                                  const std::string& where) {
  if (!entry.IsObject()) throw ArtError(where + ": an entry is not an object");
  ArtPiece base;
  std::string pattern = textMember(entry, nameKey, where);
  std::string place = where + " \"" + pattern + "\"";
  readSize(entry, defaultSize, place, base);
  base.painter = textMember(entry, "painter", place);
  // Checked while parsing, so a misspelt painter is reported with its entry before any painting
  // starts.
  if (!findPainter(base.painter)) throw ArtError(place + ": unknown painter \"" + base.painter + "\"");
  base.params = readParams(entry, place);
  std::vector<NumberRange> ranges = readRanges(entry, place);

  std::vector<ArtPiece> pieces;
  std::vector<int> values;
  for (const NumberRange& range : ranges) values.push_back(range.first);
  // Counts through the combinations like an odometer. Ranges a [1, 2] and b [1, 3] give (1,1),
  // (1,2), (1,3), (2,1), (2,2), (2,3). Without ranges the body runs once and leaves at the break.
  while (true) {
    ArtPiece piece = base;
    piece.name = fillName(pattern, ranges, values);
    // The painter sees the same number that went into the name: range "day" [1, 7] with the name
    // "day{day}" gives day1 to day7, each with its own "day" parameter.
    for (size_t i = 0; i < ranges.size(); ++i) piece.params.setNumber(ranges[i].name, values[i]);
    // Tested after filling, when a brace still there belongs to no range. This also means that a
    // name can't hold a literal opening brace.
    if (piece.name.find('{') != std::string::npos) throw ArtError(place + ": name has a placeholder with no range");
    pieces.push_back(std::move(piece));
    size_t i = ranges.size();
    // Going from the last range backwards, each one standing at its end returns to its start, and
    // the next one to the left moves on. With a [1, 2] and b [1, 3], (1,3) becomes (2,1); from
    // (2,3) both return, i reaches 0 and the expansion is complete.
    while (i > 0 && values[i - 1] == ranges[i - 1].last) {
      values[i - 1] = ranges[i - 1].first;
      --i;
    }
    if (i == 0) break;
    ++values[i - 1];
  }
  return pieces;
}

SheetRecipe readSheet(const Json& sheet) {
  if (!sheet.IsObject()) throw ArtError("a sheet is not an object");
  SheetRecipe recipe;
  recipe.path = textMember(sheet, "sheet", "sheet");
  std::string where = "sheet \"" + recipe.path + "\"";
  auto sizeIt = sheet.FindMember("size");
  const Json* defaultSize = sizeIt != sheet.MemberEnd() ? &sizeIt->value : nullptr;
  const Json& frames = member(sheet, "frames", where);
  if (!frames.IsArray() || frames.Empty()) throw ArtError(where + ": \"frames\" must be a non-empty array");
  // Covers the whole sheet, so it catches a clash between two entries as well as one inside an
  // entry: the name "pop" with a range [1, 2] it doesn't mention comes out twice and is refused.
  std::set<std::string> seen;
  for (const Json& entry : frames.GetArray()) {
    for (ArtPiece& piece : expandEntry(entry, defaultSize, "name", where)) {
      if (!seen.insert(piece.name).second) throw ArtError(where + ": frame \"" + piece.name + "\" listed twice");
      recipe.frames.push_back(std::move(piece));
    }
  }
  return recipe;
}

}  // namespace

RecipeFile parseRecipe(const std::string& jsonText) {
  rapidjson::Document doc;
  doc.Parse(jsonText.c_str(), jsonText.size());
  if (doc.HasParseError()) {
    throw ArtError(std::string("bad JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                   rapidjson::GetParseError_En(doc.GetParseError()));
  }
  // Must come before the FindMember calls below, which need an object.
  if (!doc.IsObject()) throw ArtError("the top level is not an object");
  RecipeFile file;
  if (auto it = doc.FindMember("sheets"); it != doc.MemberEnd()) {
    if (!it->value.IsArray()) throw ArtError("\"sheets\" is not an array");
    for (const Json& sheet : it->value.GetArray()) file.sheets.push_back(readSheet(sheet));
  }
  if (auto it = doc.FindMember("pictures"); it != doc.MemberEnd()) {
    if (!it->value.IsArray()) throw ArtError("\"pictures\" is not an array");
    for (const Json& entry : it->value.GetArray()) {
      for (ArtPiece& piece : expandEntry(entry, nullptr, "file", "picture")) file.pictures.push_back(std::move(piece));
    }
  }
  // An empty array counts the same as a missing one here.
  if (file.sheets.empty() && file.pictures.empty()) throw ArtError("no \"sheets\" and no \"pictures\"");
  return file;
}

}  // namespace art
