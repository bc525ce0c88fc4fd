#pragma once
// Safe reading of table rows. A row is the array stored under a decimal id
// and is read by position. A row or element that is missing or of the wrong
// type logs one line naming the file, the row and the element, and reads as
// the caller's default, so a damaged table never stops the game. Each such
// line is logged once, however often the game reads the entry (some are read
// every frame), until the table is loaded again.

#include <rapidjson/document.h>

#include <string>
#include <utility>

class ConfigRow {
 public:
  // Row `id` of a table (a global document or any JSON object). A missing
  // row, or one that is not an array, logs a line and gives an empty row.
  static ConfigRow find(const rapidjson::Value& table, int id);
  // Whether row `id` exists, without logging (tables walked id by id until
  // the first gap).
  static bool has(const rapidjson::Value& table, int id);

  bool exists() const { return row_ != nullptr; }
  int size() const;

  // Numbers are accepted in either JSON form; an int element written as a
  // decimal is truncated.
  int intAt(int index, int fallback = -1) const;
  double numberAt(int index, double fallback = 0) const;
  std::string stringAt(int index, const std::string& fallback = "-1") const;
  // A nested array, read the same way.
  ConfigRow rowAt(int index) const;

  // The row itself, for readers that need the raw JSON (null when empty).
  const rapidjson::Value* value() const { return row_; }

  // Lets the problems of a freshly loaded table be logged again.
  static void forgetReportedProblems(const rapidjson::Value& table);

 private:
  ConfigRow(const rapidjson::Value* row, const char* file, std::string where)
      : row_(row), file_(file), where_(std::move(where)) {}
  // The element, or null (with a log line) when it is missing.
  const rapidjson::Value* element(int index) const;
  void reportWrongType(int index, const char* expected) const;

  const rapidjson::Value* row_;
  const char* file_;
  std::string where_;  // "row 3", "row 3 element 7", for log lines
};
