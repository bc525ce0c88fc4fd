// The spine's costs on the campaign's real, built assets: deciphering and
// parsing the nine tables the world map reads, and building a battle scene
// from its set-up to its first frame.

#include <benchmark/benchmark.h>

#include "bench/bench_assets.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "game/app/game_loading_scence.h"
#include "game/battle/game_run_layer.h"
#include "game/data/config_documents.h"


namespace {


void BM_WorldMapTables(benchmark::State& state) {
  openBuiltAssets();
  for (auto _ : state) loadWorldMapConfigs();
  state.counters["levels"] = levelConfig.IsObject() ? levelConfig.MemberCount() : 0;
}
BENCHMARK(BM_WorldMapTables)->Unit(benchmark::kMillisecond);

void BM_BattleSceneToFirstFrame(benchmark::State& state) {
  openBuiltAssets();
  engine::NullRenderer renderer;
  auto& director = gameDirector(renderer);
  loadWorldMapConfigs();
  int level = static_cast<int>(state.range(0));
  // The loading screen's preload puts the level's sheets in the caches, as
  // when a player starts the level; the loop then measures the battle alone.
  director.runWithScene(GameLoadingScence::scene(level));
  for (int frame = 0; frame < 60; ++frame) director.mainLoop(1.0f / 60);
  director.reset();
  for (auto _ : state) {
    director.runWithScene(GameRunLayer::scene(level));
    director.mainLoop(1.0f / 60);
    state.PauseTiming();
    director.reset();
    state.ResumeTiming();
  }
  director.setRenderer(nullptr);
}
BENCHMARK(BM_BattleSceneToFirstFrame)->Arg(0)->Arg(26)->Arg(42)->Unit(benchmark::kMillisecond);

}  // namespace
