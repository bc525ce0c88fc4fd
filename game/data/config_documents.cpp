#include "game/data/config_documents.h"

#include "engine/platform/file_system.h"
#include "engine/platform/log.h"
#include "game/data/config_row.h"
#include "game/data/user_manger.h"

rapidjson::Document levelConfig;
rapidjson::Document taskConfig;
rapidjson::Document achievementConfig;
rapidjson::Document guidePetConfig;
rapidjson::Document guidePropConfig;
rapidjson::Document callMonsterConfig;
rapidjson::Document assemblyConfig;
rapidjson::Document dailyRewardConfig;
rapidjson::Document levelRewardConfig;
rapidjson::Document monsterConfig;
rapidjson::Document towerConfig;
rapidjson::Document blockConfig;
rapidjson::Document propConfig;
rapidjson::Document tipsConfig;
rapidjson::Document guideTipConfig;
rapidjson::Document languageConfig;
rapidjson::Document shopConfig;

namespace {

struct ConfigTable {
  const char* file;
  rapidjson::Document* document;
  // Logged when the load fails. The daily-reward table has always logged
  // under the name of the deciphering step, and log watchers know it so.
  const char* failureLine;
};

// The world map loads the first nine, in this order.
const ConfigTable kTables[] = {
    {"config/level.dat", &levelConfig, "levelConfig parse err"},
    {"config/task.dat", &taskConfig, "taskConfig parse err"},
    {"config/achievement.dat", &achievementConfig, "achievementConfig parse err"},
    {"config/guidePet.dat", &guidePetConfig, "guidePetConfig parse err"},
    {"config/guideProp.dat", &guidePropConfig, "guidePropConfig parse err"},
    {"config/callMonster.dat", &callMonsterConfig, "callMonsterConfig parse err"},
    {"config/assembly.dat", &assemblyConfig, "assemblyConfig parse err"},
    {"config/dailyReward.dat", &dailyRewardConfig, "invCipherValue parse err"},
    {"config/levelReward.dat", &levelRewardConfig, "levelRewardConfig parse err"},
    {"config/monster.dat", &monsterConfig, "monsterConfig parse err"},
    {"config/tower.dat", &towerConfig, "towerConfig parse err"},
    {"config/block.dat", &blockConfig, "blockConfig parse err"},
    {"config/prop.dat", &propConfig, "propConfig parse err"},
    {"config/Tips.dat", &tipsConfig, "tipsConfig parse err"},
    {"config/guideTip.dat", &guideTipConfig, "guideTipConfig parse err"},
    {"config/language.dat", &languageConfig, "languageConfig parse err"},
    {"config/shop.dat", &shopConfig, "shopConfig parse err"},
};
constexpr int kWorldMapTableCount = 9;

const ConfigTable* findTable(const rapidjson::Value& document) {
  for (const ConfigTable& table : kTables) {
    if (table.document == &document) return &table;
  }
  return nullptr;
}

void load(const ConfigTable& table) {
  if (!loadConfigDocument(table.file, *table.document)) engine::logLine(table.failureLine);
}

void loadWhileEmpty(const rapidjson::Document& document) {
  if (document.IsNull()) load(*findTable(document));
}

}  // namespace

bool parseConfigDocument(const std::string& json, rapidjson::Document& document) {
  // Parsing into a fresh document and swapping drops the old content together
  // with its memory pool, so tables reloaded on every map visit do not grow.
  // The iterative parser keeps its nesting on the heap, so however deep a
  // damaged or hostile file nests, it cannot overflow the stack.
  rapidjson::Document parsed;
  parsed.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
  bool usable = !parsed.HasParseError() && parsed.IsObject();
  if (!usable) parsed.SetNull();
  document.Swap(parsed);
  ConfigRow::forgetReportedProblems(document);
  return usable;
}

bool loadConfigDocument(const std::string& file, rapidjson::Document& document) {
  std::string content = engine::FileSystem::instance().readFile(file).value_or("");
  return parseConfigDocument(UserManger::InvCipherFile(content), document);
}

void loadWorldMapConfigs() {
  for (int i = 0; i < kWorldMapTableCount; ++i) load(kTables[i]);
}

// Each of the four is tried while it is empty, so one table that failed is
// tried again by the next battle even when the others loaded.
void loadBattleConfigs() {
  loadWhileEmpty(monsterConfig);
  loadWhileEmpty(towerConfig);
  loadWhileEmpty(blockConfig);
  loadWhileEmpty(propConfig);
}

void loadTipsConfig() { loadWhileEmpty(tipsConfig); }

void loadGuideTipConfig() { load(*findTable(guideTipConfig)); }
void loadGuideTipConfigWhileEmpty() { loadWhileEmpty(guideTipConfig); }

void loadLanguageConfig() { loadWhileEmpty(languageConfig); }

void loadShopConfig() { loadWhileEmpty(shopConfig); }

const char* configFileOf(const rapidjson::Value& document) {
  const ConfigTable* table = findTable(document);
  return table ? table->file : "a configuration table";
}
