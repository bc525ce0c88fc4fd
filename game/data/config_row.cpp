#include "game/data/config_row.h"

#include "engine/platform/log.h"
#include "game/data/config_documents.h"

namespace {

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
    engine::logf("%s: %s is missing", file, where.c_str());
  } else if (!row->IsArray()) {
    engine::logf("%s: %s is not an array", file, where.c_str());
    row = nullptr;
  }
  return ConfigRow(row, file, std::move(where));
}

bool ConfigRow::has(const rapidjson::Value& table, int id) { return member(table, id) != nullptr; }

int ConfigRow::size() const { return row_ ? static_cast<int>(row_->Size()) : 0; }

const rapidjson::Value* ConfigRow::element(int index) const {
  if (!row_) return nullptr;  // the missing row was reported when it was looked up
  if (index < 0 || index >= size()) {
    engine::logf("%s: %s has no element %d", file_, where_.c_str(), index);
    return nullptr;
  }
  return &(*row_)[static_cast<rapidjson::SizeType>(index)];
}

void ConfigRow::reportWrongType(int index, const char* expected) const {
  engine::logf("%s: %s element %d is not %s", file_, where_.c_str(), index, expected);
}

int ConfigRow::intAt(int index, int fallback) const {
  const rapidjson::Value* value = element(index);
  if (!value) return fallback;
  if (value->IsInt()) return value->GetInt();
  if (value->IsNumber()) {
    double number = value->GetDouble();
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
  std::string where = where_ + " element " + std::to_string(index);
  const rapidjson::Value* value = element(index);
  if (value && !value->IsArray()) {
    reportWrongType(index, "an array");
    value = nullptr;
  }
  return ConfigRow(value, file_, std::move(where));
}
