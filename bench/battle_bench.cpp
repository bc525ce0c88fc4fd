// One battle frame (update and draw into the null renderer) of a crowded
// level: 150 monsters on the path, 40 towers on free ground and 300
// projectiles in flight, on the campaign's real, built assets; and the same
// crowd on a UFO level with the UFO's charm and two summon groups running.

#include <benchmark/benchmark.h>

#include <algorithm>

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
#include "game/units/ufo_entity.h"

namespace {

constexpr int kLevel = 41, kUfoLevel = 20;
constexpr int kMonsters = 150, kTowers = 40, kBullets = 300;
constexpr int kColumns = 12, kRows = 8;
constexpr float kCell = 40;
constexpr int kTowerKinds[] = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};


GameRunLayer* startLevel(engine::Director& director, int level) {
  director.runWithScene(GameLoadingScence::scene(level));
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

// The crowd on a level that cannot be lost; null when the level did not start.
GameRunLayer* crowdedLevel(engine::Director& director, int level) {
  loadWorldMapConfigs();
  GameRunLayer* battle = startLevel(director, level);
  if (!battle) return nullptr;
  battle->lives = 1 << 20;
  fillPath(*battle);
  fillFreeGround(*battle);
  return battle;
}

void BM_CrowdedBattleFrame(benchmark::State& state) {
  openBuiltAssets();
  engine::NullRenderer renderer;
  auto& director = gameDirector(renderer);
  GameRunLayer* battle = crowdedLevel(director, kLevel);
  if (!battle) {
    state.SkipWithError("the level did not start (are the assets built?)");
    return;
  }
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

// Summons that keep coming, one a second from each group, of a monster
// that drops nothing; the charm of the UFO over the towers around it.
void startSkills(GameRunLayer& battle) {
  constexpr int kSummoned = 19, kForever = 1 << 20;
  const engine::Vec2 door = battle.monsters.front()->sprite->position();
  battle.summonA = {kSummoned, GameRunLayer::kRight, 10000, kForever, 1, 0, door};
  battle.summonB = {kSummoned, GameRunLayer::kRight, 5000, kForever, 1, 0, door};
  battle.ufoCharmDuration = kForever;
  battle.charmActive = true;
  battle.dofascinatorSkill(battle.ufo->sprite->position(), battle.ufoCharmRadius);
}

// Summoned monsters beyond the crowd die, so every frame sees the same battle.
void trimSummons(GameRunLayer& battle) {
  if (battle.monsters.size() > kMonsters + 1) battle.monsters.back()->isDead = true;
}

void BM_UfoBattleFrame(benchmark::State& state) {
  openBuiltAssets();
  engine::NullRenderer renderer;
  auto& director = gameDirector(renderer);
  GameRunLayer* battle = crowdedLevel(director, kUfoLevel);
  if (!battle || !battle->ufo) {
    state.SkipWithError("the UFO level did not start (are the assets built?)");
    return;
  }
  battle->ufo->initHp(1 << 28);
  startSkills(*battle);
  for (auto _ : state) {
    state.PauseTiming();
    topUpBullets(*battle);
    trimSummons(*battle);
    state.ResumeTiming();
    director.mainLoop(1.0f / 60);
  }
  state.counters["monsters"] = static_cast<double>(battle->monsters.size());
  state.counters["towers"] = static_cast<double>(battle->towers.size());
  state.counters["charmed"] = static_cast<double>(std::count_if(
      battle->towers.begin(), battle->towers.end(), [](const auto& tower) { return !tower->canAttack; }));
  state.counters["bullets"] = static_cast<double>(battle->bullets.size());
  director.setRenderer(nullptr);
  director.reset();
}
BENCHMARK(BM_UfoBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
