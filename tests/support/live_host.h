#pragma once
// A headless run of the real executable that reads its script from a pipe,
// so a test can choose each tap from the snapshot before it, as a player
// looks before touching.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/host_process.h"

namespace testing_support {

class LiveHost {
 public:
  // `args` come after the headless options on the built assets with the
  // profile in dir/save; the run's output goes to dir/<name>.txt.
  LiveHost(const TempDir& dir, const std::vector<std::string>& args)
      : dir_(dir), name_("live" + std::to_string(++sessions_)) {
    std::string command = shellQuote(TW_HOST_EXE);
    for (const std::string& arg : headlessArgs(dir)) command += " " + shellQuote(arg);
    for (const std::string& arg : args) command += " " + shellQuote(arg);
    command += " --script - > " + shellQuote(outputFile()) + " 2>&1";
    pipe_ = popen(command.c_str(), "w");
  }
  ~LiveHost() { finish(); }
  LiveHost(const LiveHost&) = delete;
  LiveHost& operator=(const LiveHost&) = delete;

  void send(const std::string& line) {
    std::fputs((line + "\n").c_str(), pipe_);
    std::fflush(pipe_);
  }
  void tap(float x, float y) { send("tap " + std::to_string(x) + " " + std::to_string(y)); }

  // The whole snapshot after `seconds` more of play (null on no snapshot).
  const rapidjson::Document* snapshotAfter(double seconds) {
    send("wait " + std::to_string(seconds));
    const std::string file = dir_.file(name_ + "-dump" + std::to_string(++dumps_) + ".json");
    send("dump " + file);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(file)) {
        snapshot_.Parse(readText(file).c_str());
        if (!snapshot_.HasParseError()) return &snapshot_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "no snapshot in " << file;
    return nullptr;
  }

  // The battle's state after `seconds` more; null until a level is on screen.
  const rapidjson::Value* stateAfter(double seconds) {
    const rapidjson::Document* shot = snapshotAfter(seconds);
    if (!shot) return nullptr;
    const rapidjson::Value& state = (*shot)["state"];
    return state.HasMember("wave") ? &state : nullptr;
  }

  // Quits and returns the exit status (-1 when already finished).
  int finish() {
    if (!pipe_) return -1;
    send("quit");
    int status = pclose(pipe_);
    pipe_ = nullptr;
    return status;
  }

  std::string outputFile() const { return dir_.file(name_ + ".txt"); }

 private:
  static inline int sessions_ = 0;
  const TempDir& dir_;
  const std::string name_;  // names this run's files in the folder
  FILE* pipe_ = nullptr;
  int dumps_ = 0;
  rapidjson::Document snapshot_;
};

// The centre of the area a battle's `guide` names.
inline std::pair<float, float> guideCentre(const rapidjson::Value& guide) {
  const auto& r = guide["rect"].GetArray();
  return {r[0].GetFloat() + r[2].GetFloat() / 2, r[1].GetFloat() + r[3].GetFloat() / 2};
}

// True while a tutorial card (teaching card, new pet, new prop) is open over the battle.
inline bool tutorialCardOpen(const rapidjson::Value& state) {
  if (!state.HasMember("panels") || !state["panels"].IsArray()) return false;
  for (const auto& panel : state["panels"].GetArray()) {
    const std::string kind = panel.HasMember("panel") ? panel["panel"].GetString() : "";
    if ((kind == "teach" || kind == "newPet" || kind == "newProp") && !panel["closing"].GetBool()) return true;
  }
  return false;
}

// Closes the cards a level opens at its start the way a player does, by
// tapping their buttons, until the level runs; false if it never does.
inline bool closeStartCards(LiveHost& host) {
  for (int round = 0; round < 60; ++round) {
    const rapidjson::Value* state = host.stateAfter(0.5);
    if (!state) continue;
    if (tutorialCardOpen(*state) && (*state)["guide"].IsObject()) {
      auto [x, y] = guideCentre((*state)["guide"]);
      host.tap(x, y);
    } else if (!(*state)["paused"].GetBool()) {
      return true;
    }
  }
  return false;
}

// Plays `seconds` more in half-second steps, tapping whatever a tutorial
// highlights as a player following it does; the last state seen.
inline const rapidjson::Value* playFollowingTutorials(LiveHost& host, double seconds) {
  const rapidjson::Value* state = nullptr;
  for (double played = 0; played < seconds; played += 0.5) {
    state = host.stateAfter(0.5);
    if (state && (*state)["guide"].IsObject()) {
      auto [x, y] = guideCentre((*state)["guide"]);
      host.tap(x, y);
    }
  }
  return state;
}

}  // namespace testing_support
