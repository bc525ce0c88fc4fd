/*
 * Loads the campaign's JSON tables into memory and follows the ids between them, and from them to
 * the level maps. Checker::run loads the tables, then checks the towers, then takes the levels in
 * turn, each with its own map. Problems go through report, which prints a line and counts it, and
 * that count is the result. The checks carry on after a bad reference, so one run can list many.
 */
#include "tools/campaign_check.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

#include "engine/assets/tmx.h"
#include "game/data/table_fields.h"
#include "tools/file_report.h"

namespace fs = std::filesystem;

namespace {

using Json = rapidjson::Value;

// Levels are numbered from 0, so rows and maps 0 to 42 must exist. Adding a level means raising
// this, or it goes unchecked.
constexpr int kLevelCount = 43;

class Checker {
 public:
  explicit Checker(fs::path src) : src_(std::move(src)) {}

  int run() {
    for (const char* table : {"level", "tower", "monster", "block", "assembly", "task"}) load(table);
    // The checks below treat each table as a JSON object without testing again, so a table that
    // failed to load has to stop the run here.
    if (broken_ > 0) return broken_;
    checkTowers();
    for (int level = 0; level < kLevelCount; ++level) checkLevel(level);
    return broken_;
  }

 private:
  void report(const std::string& where, const std::string& what) {
    std::cerr << "build: campaign: " << where << ": " << what << "\n";
    // The count rises nowhere else, so it equals the number of lines printed.
    ++broken_;
  }

  void load(const std::string& table) {
    fs::path path = src_ / "config" / (table + ".json");
    auto text = readDiskFile(path.string());
    // The document stays in tables_ for the Checker's life because the checks hold references into
    // it.
    rapidjson::Document& doc = tables_[table];
    // The order matters: text is tested before it is used, and the document's type is asked only
    // after a clean parse.
    if (!text || doc.Parse(text->c_str(), text->size()).HasParseError() || !doc.IsObject()) {
      report(path.string(), "missing or not a table");
    }
  }

  bool has(const std::string& table, int id) const {
    // Tables are objects keyed by the id as text, so id 12 is looked up as "12".
    return tables_.at(table).HasMember(std::to_string(id).c_str());
  }

  void expectRow(const std::string& where, const std::string& table, const Json& id) {
    if (!id.IsInt()) {
      report(where, "expected a row id of " + table + ".json");
    } else if (!has(table, id.GetInt())) {
      report(where, std::to_string(id.GetInt()) + " has no row in " + table + ".json");
    }
  }

  // A build-menu or placement id: a tower kind, or an assembly from 9000 up.
  void expectTowerOrAssembly(const std::string& where, const Json& id) {
    // An id that isn't an integer falls to the tower branch, where expectRow reports it.
    if (id.IsInt() && id.GetInt() >= table_ids::kFirstAssemblyId) {
      expectRow(where, "assembly", id);
    } else {
      expectRow(where, "tower", id);
    }
  }

  static const Json* element(const Json& row, int index) {
    // Gives null for a row that isn't an array or is too short, so callers decide whether a
    // missing element is an error. The index must not be negative.
    return row.IsArray() && static_cast<int>(row.Size()) > index ? &row[index] : nullptr;
  }

  void checkTowers() {
    for (const auto& record : tables_["tower"].GetObject()) {
      std::string where = std::string("tower ") + record.name.GetString();
      const Json* crazy = element(record.value, tower_field::kCrazyRecord);
      // An absent or non-integer value and -1 are passed over; any other number must be a tower
      // row.
      if (crazy && crazy->IsInt() && crazy->GetInt() != -1) expectRow(where + ": crazy form", "tower", *crazy);
    }
  }

  // Calls check(where, entry) for each entry of an array element of a row.
  void eachEntry(const Json& row, int index, const std::string& where,
                 const std::function<void(const std::string&, const Json&)>& check) {
    const Json* list = element(row, index);
    // A missing list is an error, but an empty one passes with no calls to check.
    if (!list || !list->IsArray()) {
      report(where, "element " + std::to_string(index) + " should be a list");
      return;
    }
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) check(where + "[" + std::to_string(i) + "]", (*list)[i]);
  }

  void checkLevel(int level) {
    std::string where = "level " + std::to_string(level);
    const auto& levels = tables_["level"];
    auto row = levels.FindMember(std::to_string(level).c_str());
    if (row == levels.MemberEnd()) {
      report(where, "has no row in level.json");
      return;
    }
    const Json& r = row->value;
    // A map that doesn't load is reported once, and the table checks go on without it. Only the
    // door and obstacle checks are skipped.
    std::optional<engine::TmxMap> map = loadMap(level);
    if (!map) report(where, "map/" + std::to_string(level) + ".tmx does not load");

    const Json* type = element(r, level_field::kType);
    // The type field has two uses: values above kBoss are themselves monster row ids.
    if (type && type->IsInt() && type->GetInt() > level_type::kBoss) expectRow(where + ": UFO", "monster", *type);
    eachEntry(r, level_field::kBuildKinds, where + ": build menu",
              [&](auto& at, auto& id) { expectTowerOrAssembly(at, id); });
    eachEntry(r, level_field::kWaves, where + ": wave", [&](const std::string& at, const Json& wave) {
      if (!wave.IsArray()) return report(at, "should be a list of groups");
      for (rapidjson::SizeType g = 0; g < wave.Size(); ++g) checkGroup(at + " group " + std::to_string(g), wave[g], map);
    });
    eachEntry(r, level_field::kPlacements, where + ": placement", [&](const std::string& at, const Json& entry) {
      const Json* id = element(entry, placement_field::kId);
      if (!id || !id->IsInt()) return report(at, "expected [id, column, row]");
      // Placements switch to the assembly table at kFirstGiftBallId, while the build menu switches
      // at kFirstAssemblyId, so expectTowerOrAssembly isn't used here.
      if (id->GetInt() >= table_ids::kFirstGiftBallId) return expectRow(at, "assembly", *id);
      expectRow(at, "tower", *id);
    });
    eachEntry(r, level_field::kHiddenTowers, where + ": hidden tower", [&](const std::string& at, const Json& entry) {
      const Json* type = element(entry, hidden_tower_field::kObstacleType);
      const Json* assembly = element(entry, hidden_tower_field::kAssemblyId);
      if (!type || !assembly) return report(at, "expected [obstacle type, column, row, assembly, chance]");
      // Both references are checked independently, so one entry can add two problems.
      expectRow(at + " obstacle", "block", *type);
      expectRow(at + " assembly", "assembly", *assembly);
    });
    eachEntry(r, level_field::kTaskIds, where + ": task", [&](auto& at, auto& id) { expectRow(at, "task", id); });
    if (map) checkObstacles(where, *map);
  }

  void checkGroup(const std::string& where, const Json& group, const std::optional<engine::TmxMap>& map) {
    const Json* monster = element(group, wave_group_field::kMonsterId);
    const Json* door = element(group, wave_group_field::kDoor);
    if (!monster || !door || !door->IsInt()) return report(where, "expected [wait, monster, count, hp, interval, door]");
    expectRow(where, "monster", *monster);
    // Door 2 stands for the object "start2" in the map's "logic" group. Without a map the name
    // can't be checked, and the missing map has been reported already.
    std::string start = "start" + std::to_string(door->GetInt());
    if (map && !map->findObject("logic", start)) report(where, "door " + start + " is not on the map");
  }

  // Every obstacle tile names a block type that has a row.
  void checkObstacles(const std::string& where, const engine::TmxMap& map) {
    const engine::TmxTileLayer* block = map.layer("block");
    if (!block) return;
    for (uint32_t gid : block->gids) {
      // In TMX, gid 0 is an empty cell.
      if (gid == 0) continue;
      const auto& props = map.tilePropertiesForGid(gid);
      auto type = props.find("type");
      if (type == props.end()) continue;
      // The type is already text and serves directly as the row key. Tiles are checked one by one,
      // so a bad type used on ten tiles counts ten times.
      if (!tables_["block"].HasMember(type->second.c_str())) {
        report(where + ": map obstacle", "type " + type->second + " has no row in block.json");
      }
    }
  }

  std::optional<engine::TmxMap> loadMap(int level) {
    fs::path path = src_ / "map" / (std::to_string(level) + ".tmx");
    auto text = readDiskFile(path.string());
    if (!text) return std::nullopt;
    // The parser gets a reader so that it can fetch further files the map names. An unreadable
    // file and a failed parse both end as no map.
    return engine::parseTmx(*text, path.string(), [](const std::string& p) { return readDiskFile(p); });
  }

  fs::path src_;
  std::map<std::string, rapidjson::Document> tables_;
  int broken_ = 0;
};

}  // namespace

int checkCampaign(const std::string& srcRoot) { return Checker(srcRoot).run(); }
