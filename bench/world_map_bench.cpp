// The world map on the campaign's assets: building it (the nine tables,
// the five map pictures, 43 nodes, 15 scenery animations and the gift
// boxes) up to its first frame, as after a loading screen that emptied the
// caches; and one frame of the map while a finger drags it sideways.

#include <benchmark/benchmark.h>

#include "bench/bench_assets.h"
#include "engine/assets/armature_data.h"
#include "engine/assets/sprite_frame.h"
#include "engine/assets/texture.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/clock.h"
#include "engine/render/renderer.h"
#include "game/data/user_manger.h"
#include "game/ui/character_sence.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A profile half way through the campaign, today's reward collected.
void prepareProfile() {
  UserManger* profile = UserManger::shareUserManger();
  profile->loadFromStore();
  for (int level = 0; level < 20; ++level) profile->setLevelOpenStars(level, 2);
  profile->setDailyRewardTime(static_cast<int>(engine::Clock::instance().now()));
}

void emptyCaches() {
  engine::SpriteFrameCache::instance().removeAll();
  engine::TextureCache::instance().removeAll();
  engine::ArmatureDataManager::instance().removeAll();
}

void BM_WorldMapToFirstFrame(benchmark::State& state) {
  openBuiltAssets();
  prepareProfile();
  engine::NullRenderer renderer;
  engine::Director& director = gameDirector(renderer);
  for (auto _ : state) {
    state.PauseTiming();
    director.reset();
    emptyCaches();
    state.ResumeTiming();
    director.runWithScene(CharacterSence::scene());
    director.mainLoop(kFrame);
  }
  director.setRenderer(nullptr);
  director.reset();
}
BENCHMARK(BM_WorldMapToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_WorldMapFrameWhileScrolling(benchmark::State& state) {
  openBuiltAssets();
  prepareProfile();
  engine::NullRenderer renderer;
  engine::Director& director = gameDirector(renderer);
  director.runWithScene(CharacterSence::scene());
  director.mainLoop(kFrame);
  engine::EventDispatcher& events = director.eventDispatcher();
  // The finger sweeps 300 points left and right, 5 points a frame.
  engine::Vec2 finger{390, 150};
  float step = -5;
  events.touchBegan(1, finger);
  for (auto _ : state) {
    if (finger.x < 90 || finger.x > 390) step = -step;
    finger.x += step;
    events.touchMoved(1, finger);
    director.mainLoop(kFrame);
  }
  events.touchEnded(1, finger);
  state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
  director.setRenderer(nullptr);
  director.reset();
}
BENCHMARK(BM_WorldMapFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
