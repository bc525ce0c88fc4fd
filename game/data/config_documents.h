#pragma once
// The game-design tables: one process-wide JSON document per enciphered file
// under "config/". A document is null until its file has been loaded, and is
// left null again when a load fails.

#include <rapidjson/document.h>

#include <string>

extern rapidjson::Document levelConfig;
extern rapidjson::Document taskConfig;
extern rapidjson::Document achievementConfig;
extern rapidjson::Document guidePetConfig;
extern rapidjson::Document guidePropConfig;
extern rapidjson::Document callMonsterConfig;
extern rapidjson::Document assemblyConfig;
extern rapidjson::Document dailyRewardConfig;
extern rapidjson::Document levelRewardConfig;
extern rapidjson::Document monsterConfig;
extern rapidjson::Document towerConfig;
extern rapidjson::Document blockConfig;
extern rapidjson::Document propConfig;
extern rapidjson::Document tipsConfig;
extern rapidjson::Document guideTipConfig;
extern rapidjson::Document languageConfig;
extern rapidjson::Document shopConfig;

// Reads `file` (relative to the asset root), deciphers it and parses it into
// `document`, replacing what it held. A missing file, text that does not
// decipher to JSON, or JSON that is not an object leaves the document null
// and returns false; the caller logs its own line.
bool loadConfigDocument(const std::string& file, rapidjson::Document& document);
// The same from deciphered text: parses `json` into `document`, null on failure.
bool parseConfigDocument(const std::string& json, rapidjson::Document& document);

// The world map's nine tables, reloaded each time the map is built.
void loadWorldMapConfigs();
// The battle's four tables (monster, tower, block, prop); each is loaded
// while it is still empty.
void loadBattleConfigs();
// "config/Tips.dat", loaded by a loading screen while tipsConfig is empty.
void loadTipsConfig();
// "config/guideTip.dat", reloaded each time the title screen is built.
void loadGuideTipConfig();
// The same while guideTipConfig is empty: a level started straight from the
// command line has passed no title screen.
void loadGuideTipConfigWhileEmpty();
// "config/language.dat", loaded while languageConfig is empty.
void loadLanguageConfig();
// "config/shop.dat", loaded while shopConfig is empty.
void loadShopConfig();

// The file a global document is loaded from ("config/level.dat" for
// levelConfig), for log lines; "a configuration table" for any other value.
const char* configFileOf(const rapidjson::Value& document);
