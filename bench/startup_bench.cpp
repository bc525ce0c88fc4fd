// Start to the title screen, headless: the real program from its spawn
// through the launch screen's logo (its frames run as fast as the machine
// allows) to the title's first frame, with no profile yet, as on a first
// launch. The script dumps the screen there and quits, so the time also
// holds one snapshot and the program's exit.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "bench/game_process.h"
#include "game/app/game_launch_sence.h"

namespace {

std::string screenIn(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  rapidjson::Document snapshot;
  snapshot.Parse(text.str().c_str());
  if (!snapshot.IsObject() || !snapshot.HasMember("state") || !snapshot["state"].HasMember("screen")) return "";
  return snapshot["state"]["screen"].GetString();
}

void BM_StartToTitleHeadless(benchmark::State& state) {
  GameFolder folder("start");
  // The title comes a frame after the launch screen's logo, fade and pause.
  const float launch = GameLaunchSence::kLogoTime + GameLaunchSence::kFadeTime + GameLaunchSence::kBlankTime;
  folder.writeScript("wait " + std::to_string(launch + 2.0f / 60) + "\ndump title.json\nquit\n");
  long peakKb = 0;
  for (auto _ : state) {
    folder.forgetProfile();
    std::remove(folder.file("title.json").c_str());
    GameRun run = folder.run();
    if (!run.ok || screenIn(folder.file("title.json")) != "title") {
      state.SkipWithError("the program did not reach the title screen (is it built, with its assets?)");
      return;
    }
    state.SetIterationTime(run.seconds);
    peakKb = std::max(peakKb, run.peakKb);
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(BM_StartToTitleHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
