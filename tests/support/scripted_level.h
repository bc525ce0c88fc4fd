#pragma once
// A level of the real executable played headless from a script, and the
// `dump` snapshots the script wrote, for the run tests of the battle.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/host_process.h"

namespace testing_support {

// Plays `level` of the asset root `assets` on the profile in `saveDir` with
// `script` (a quit is added) under seed 1, and returns the named dumps the
// script wrote there. A failed run or a missing dump fails the test.
inline std::map<std::string, rapidjson::Document> playLevelScript(const std::string& assets,
                                                                  const std::string& saveDir, int level,
                                                                  const std::string& script,
                                                                  const std::vector<std::string>& dumps) {
  const std::string scriptFile = (std::filesystem::path(saveDir) / "play.txt").string();
  writeText(scriptFile, script + "quit\n");
  HostRun run = runHost({"--headless", "--assets", assets, "--save-dir", saveDir, "--seed", "1", "--level",
                         std::to_string(level), "--script", scriptFile});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::map<std::string, rapidjson::Document> shots;
  for (const std::string& name : dumps) {
    shots[name].Parse(readText((std::filesystem::path(saveDir) / (name + ".json")).string()).c_str());
    EXPECT_TRUE(shots[name].IsObject()) << name << "\n" << run.output;
  }
  return shots;
}

}  // namespace testing_support
