// One battle frame (update and draw into the null renderer) of a crowded
// level: 150 monsters on the path, 40 towers on free ground and 300
// projectiles in flight, on the campaign's real, built assets.

#include <benchmark/benchmark.h>

#include "bench/bench_assets.h"


#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_map.h"
#include "engine/render/tile_map_layer.h"
#include "game/app/game_loading_scence.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/monster_born.h"
#include "game/data/config_documents.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"

namespace {

constexpr int kLevel = 41;
constexpr int kMonsters = 150, kTowers = 40, kBullets = 300;
constexpr int kColumns = 12, kRows = 8;
constexpr float kCell = 40;
constexpr int kTowerKinds[] = {100, 200, 300, 400, 500, 600, 700, 800};


GameRunLayer* startLevel(engine::Director& director) {
  director.runWithScene(GameLoadingScence::scene(kLevel));
  // The loading screen hands over after its preload; the level then plays
  // its start animation before the battle runs.
  for (int frame = 0; frame < 300; ++frame) director.mainLoop(1.0f / 60);
  return dynamic_cast<GameRunLayer*>(director.runningScene()->children().front());
}

engine::Vec2 cellCentre(const GameRunLayer& battle, int column, int gridRow) {
  return battle.mapOrigin + engine::Vec2(column * kCell + kCell / 2, gridRow * kCell + kCell / 2);
}

bool cellHolds(const GameRunLayer& battle, const char* layer, int column, int gridRow) {
  engine::TileLayer* tiles = battle.tileMap->layer(layer);
  return tiles && tiles->gidAt(column, kRows - 1 - gridRow) != 0;
}

// Monsters that neither die nor leave, standing on every path cell in turn.
void fillPath(GameRunLayer& battle) {
  std::vector<engine::Vec2> pathCells;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (cellHolds(battle, "path", c, r)) pathCells.push_back(cellCentre(battle, c, r));
    }
  }
  battle.spawnQueue.clear();
  for (int i = 0; i < kMonsters; ++i) {
    monsterBorn* record = monsterBorn::create();
    record->monsterName = "snail";
    record->monsterId = 1;
    record->waveIndex = battle.totalWaves - 1;
    battle.spawnQueue.insert(battle.spawnQueue.begin(), record);
    battle.loadSpirte(1.0f / 60);
    JEnity* monster = battle.monsters.back().get();
    monster->initHp(1 << 28);
    monster->setMoveSpeed(0);
    engine::Vec2 jitter((i % 5) * 3.0f - 6, (i / 5 % 5) * 3.0f - 6);
    monster->sprite->setPosition(pathCells[i % pathCells.size()] + jitter);
  }
}

void fillFreeGround(GameRunLayer& battle) {
  int built = 0;
  for (int c = 0; c < kColumns && built < kTowers; ++c) {
    for (int r = 0; r < kRows && built < kTowers; ++r) {
      if (cellHolds(battle, "path", c, r) || cellHolds(battle, "block", c, r)) continue;
      int kind = kTowerKinds[built % std::size(kTowerKinds)];
      if (!battle.creatTower(kind, cellCentre(battle, c, r), false, false)) ++built;
    }
  }
}

void topUpBullets(GameRunLayer& battle) {
  size_t next = 0;
  while (battle.bullets.size() < kBullets && !battle.towers.empty() && !battle.monsters.empty()) {
    JTower* tower = battle.towers[next % battle.towers.size()].get();
    tower->target = battle.monsters[next % battle.monsters.size()].get();
    tower->creatBullet(&battle, 0);
    ++next;
  }
}

void BM_CrowdedBattleFrame(benchmark::State& state) {
  openBuiltAssets();
  engine::NullRenderer renderer;
  auto& director = gameDirector(renderer);
  loadWorldMapConfigs();
  GameRunLayer* battle = startLevel(director);
  if (!battle) {
    state.SkipWithError("the level did not start (are the assets built?)");
    return;
  }
  battle->lives = 1 << 20;
  fillPath(*battle);
  fillFreeGround(*battle);
  for (auto _ : state) {
    state.PauseTiming();
    topUpBullets(*battle);
    state.ResumeTiming();
    director.mainLoop(1.0f / 60);
  }
  state.counters["monsters"] = static_cast<double>(battle->monsters.size());
  state.counters["towers"] = static_cast<double>(battle->towers.size());
  state.counters["bullets"] = static_cast<double>(battle->bullets.size());
  state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
  director.setRenderer(nullptr);
  director.reset();
}
BENCHMARK(BM_CrowdedBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
