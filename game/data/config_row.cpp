/*
 * Finds a table row by its id and reads its elements as ints, doubles, strings or nested rows. A
 * lookup gives a small handle: a row pointer that may be null, plus the file and position text for
 * log lines. The typed readers go through element(), which checks the range, so a bad entry ends
 * in the caller's fallback. The handle points into the JSON document and must not be used after
 * that table is reloaded.
 */
#include "game/data/config_row.h"

#include <cstdarg>
#include <cstdio>
#include <set>

#include "engine/platform/log.h"
#include "game/data/config_documents.h"

namespace {

// The problem lines logged so far.
std::set<std::string>& reportedProblems() {
  static std::set<std::string> lines;
  return lines;
}

// Logs a problem of a table once: the first time it is met.
__attribute__((format(printf, 1, 2))) void reportOnce(const char* format, ...) {
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  // insert() reports whether the line is new, so the formatted text itself is the key that stops
  // repeats.
  if (reportedProblems().insert(line).second) engine::logLine(line);
}

// Row 7 is stored under the name "7". StringRef does not copy, so the name string has to outlive
// the search. A table that is still null simply has no rows.
const rapidjson::Value* member(const rapidjson::Value& table, int id) {
  if (!table.IsObject()) return nullptr;
  std::string name = std::to_string(id);
  auto it = table.FindMember(rapidjson::StringRef(name.c_str(), name.size()));
  return it == table.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

ConfigRow ConfigRow::find(const rapidjson::Value& table, int id) {
  const char* file = configFileOf(table);
  std::string where = "row " + std::to_string(id);
  const rapidjson::Value* row = member(table, id);
  if (!row) {
    reportOnce("%s: %s is missing", file, where.c_str());
  } else if (!row->IsArray()) {
    reportOnce("%s: %s is not an array", file, where.c_str());
    row = nullptr;
  }
  return ConfigRow(row, file, std::move(where));
}

void ConfigRow::forgetReportedProblems(const rapidjson::Value& table) {
  // Problem lines begin with the file name and a colon, so this prefix picks out one table's lines
  // and leaves those of the others.
  const std::string prefix = std::string(configFileOf(table)) + ":";
  std::erase_if(reportedProblems(), [&prefix](const std::string& line) { return line.starts_with(prefix); });
}

bool ConfigRow::has(const rapidjson::Value& table, int id) { return member(table, id) != nullptr; }

int ConfigRow::size() const { return row_ ? static_cast<int>(row_->Size()) : 0; }

const rapidjson::Value* ConfigRow::element(int index) const {
  if (!row_) return nullptr;  // the missing row was reported when it was looked up
  if (index < 0 || index >= size()) {
    reportOnce("%s: %s has no element %d", file_, where_.c_str(), index);
    return nullptr;
  }
  return &(*row_)[static_cast<rapidjson::SizeType>(index)];
}

void ConfigRow::reportWrongType(int index, const char* expected) const {
  reportOnce("%s: %s element %d is not %s", file_, where_.c_str(), index, expected);
}

int ConfigRow::intAt(int index, int fallback) const {
  const rapidjson::Value* value = element(index);
  if (!value) return fallback;
  if (value->IsInt()) return value->GetInt();
  if (value->IsNumber()) {
    double number = value->GetDouble();
    // The cast drops the fraction, so 3.9 reads as 3 and -3.9 as -3. The range test comes first
    // because converting a double that does not fit an int is undefined; 3000000000 is reported
    // and gives the fallback.
    if (number >= -2147483648.0 && number < 2147483648.0) return static_cast<int>(number);
  }
  reportWrongType(index, "an int");
  return fallback;
}

double ConfigRow::numberAt(int index, double fallback) const {
  const rapidjson::Value* value = element(index);
  if (!value) return fallback;
  if (value->IsNumber()) return value->GetDouble();
  reportWrongType(index, "a number");
  return fallback;
}

std::string ConfigRow::stringAt(int index, const std::string& fallback) const {
  const rapidjson::Value* value = element(index);
  if (!value) return fallback;
  if (value->IsString()) return std::string(value->GetString(), value->GetStringLength());
  reportWrongType(index, "a string");
  return fallback;
}

ConfigRow ConfigRow::rowAt(int index) const {
  // Positions add up for the log: element 7 of "row 3" becomes "row 3 element 7". A missing or
  // wrong element still gives a handle, an empty one whose reads return their fallbacks without
  // further lines.
  std::string where = where_ + " element " + std::to_string(index);
  const rapidjson::Value* value = element(index);
  if (value && !value->IsArray()) {
    reportWrongType(index, "an array");
    value = nullptr;
  }
  return ConfigRow(value, file_, std::move(where));
}
