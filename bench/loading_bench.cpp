// The loading screen in front of the heaviest level (a boss level with every
// pet): the frame that preloads the level's sheets, and the frame that hands
// over to the battle with the battle's first frame after it, each timed
// alone from cold caches, on the campaign's built assets.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_assets.h"
#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "game/app/game_loading_scence.h"
#include "game/data/config_documents.h"

namespace {

constexpr int kLevel = 42;
constexpr float kFrame = 1.0f / 60;

double timedFrame(engine::Director& director) {
  auto start = std::chrono::steady_clock::now();
  director.mainLoop(kFrame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct LoadingFrames {
  double preload = 0;   // the first frame, whose timer runs the preload
  double handOver = 0;  // the frame that builds the battle, and the battle's first
};

LoadingFrames playLoadingScreen(engine::Director& director) {
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  director.runWithScene(GameLoadingScence::scene(kLevel));
  LoadingFrames frames;
  frames.preload = timedFrame(director);
  engine::Scene* loading = director.runningScene();
  for (int frame = 0; frame < 120 && director.runningScene() == loading; ++frame) {
    double spent = timedFrame(director);
    if (director.runningScene() != loading) frames.handOver = spent + timedFrame(director);
  }
  return frames;
}

template <double LoadingFrames::*part>
void timeLoadingFrame(benchmark::State& state) {
  openBuiltAssets();
  engine::NullRenderer renderer;
  auto& director = gameDirector(renderer);
  loadWorldMapConfigs();
  for (auto _ : state) {
    LoadingFrames frames = playLoadingScreen(director);
    state.SetIterationTime(frames.*part);
    director.reset();
    gameDirector(renderer);
  }
  state.counters["textures"] = static_cast<double>(engine::TextureCache::instance().size());
  director.setRenderer(nullptr);
  director.reset();
}

void BM_LoadingPreloadFrame(benchmark::State& state) { timeLoadingFrame<&LoadingFrames::preload>(state); }
void BM_LoadingHandOverFrame(benchmark::State& state) { timeLoadingFrame<&LoadingFrames::handOver>(state); }

BENCHMARK(BM_LoadingPreloadFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LoadingHandOverFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
