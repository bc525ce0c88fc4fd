// One battle frame (update and draw into the null renderer) of a crowded
// level: 150 monsters on the path, 40 towers on free ground and 300
// projectiles in flight, on the campaign's real, built assets; the same
// frame with the crowd doubled three times over on a field grown with it,
// to see how the cost grows with the battle; the doubled crowds on the one
// field, to see how it grows with the crowding; and the 150 crowd on a UFO
// level with the UFO's charm and two summon groups running. Each reports
// its heap allocations per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "bench/bench_assets.h"
#include "bench/wide_field.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_map.h"
#include "engine/render/tile_map_layer.h"
#include "game/app/game_loading_scence.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/monster_born.h"
#include "game/data/config_documents.h"
#include "game/units/hit_pictures.h"
#include "game/units/j_bullet.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"
#include "game/units/ufo_entity.h"

// Heap allocations made while `countingAllocations` is set: the frames
// measured, not the benchmark's own bookkeeping.
namespace {
bool countingAllocations = false;
long allocationsCounted = 0;
}  // namespace

// The compiler cannot tell these replacements pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (countingAllocations) ++allocationsCounted;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kLevel = 41, kUfoLevel = 20;
// The crowd of the plain bench; the larger ones multiply all three.
constexpr int kMonsters = 150, kTowers = 40, kBullets = 300;

struct Crowd {
  int monsters = kMonsters, towers = kTowers, bullets = kBullets;
  static Crowd of(int monsters) {
    return {monsters, monsters * kTowers / kMonsters, monsters * kBullets / kMonsters};
  }
};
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

int columns(const GameRunLayer& battle) { return static_cast<int>(battle.tileMap->mapSize().width); }
int rows(const GameRunLayer& battle) { return static_cast<int>(battle.tileMap->mapSize().height); }

bool cellHolds(const GameRunLayer& battle, const char* layer, int column, int gridRow) {
  engine::TileLayer* tiles = battle.tileMap->layer(layer);
  return tiles && tiles->gidAt(column, rows(battle) - 1 - gridRow) != 0;
}

// A field `across` by `down` times the level's, seen whole.
struct Field {
  int across = 1, down = 1;
  int copies() const { return across * down; }
};

// The cells of each copy of the level's map on the field that pass
// keep(column, gridRow), each copy's in the order one map lists them (column
// by column, from the bottom), so that the n-th cell of every copy is the
// same cell of its map. Copies count across first, from the bottom.
template <class Keep>
std::vector<std::vector<engine::Vec2>> cellsByCopy(const GameRunLayer& battle, const Field& field, Keep keep) {
  const int copyColumns = columns(battle) / field.across, copyRows = rows(battle) / field.down;
  std::vector<std::vector<engine::Vec2>> cells(static_cast<size_t>(field.copies()));
  for (int down = 0; down < field.down; ++down) {
    for (int across = 0; across < field.across; ++across) {
      std::vector<engine::Vec2>& copy = cells[static_cast<size_t>(down * field.across + across)];
      for (int c = across * copyColumns; c < (across + 1) * copyColumns; ++c) {
        for (int r = down * copyRows; r < (down + 1) * copyRows; ++r) {
          if (keep(c, r)) copy.push_back(cellCentre(battle, c, r));
        }
      }
    }
  }
  return cells;
}

// Monsters that neither die nor leave, standing on every path cell but the
// exit's in turn; on a grown field the copies take turns, so that each holds
// the crowd one map holds, where one map holds it.
void fillPath(GameRunLayer& battle, int count, const Field& field) {
  const auto pathCells = cellsByCopy(battle, field, [&](int c, int r) {
    auto turn = battle.pathTable.find(c * 100 + r);
    const bool exit = turn != battle.pathTable.end() && turn->second == GameRunLayer::kAtExit;
    return cellHolds(battle, "path", c, r) && !exit;
  });
  battle.spawnQueue.clear();
  for (int i = 0; i < count; ++i) {
    monsterBorn* record = monsterBorn::create();
    record->monsterName = "snail";
    record->monsterId = 1;
    record->waveIndex = battle.totalWaves - 1;
    battle.spawnQueue.insert(battle.spawnQueue.begin(), record);
    battle.loadSpirte(1.0f / 60);
    JEnity* monster = battle.monsters.back().get();
    monster->initHp(1 << 28);
    monster->setMoveSpeed(0);
    const int n = i / field.copies();
    const std::vector<engine::Vec2>& cells = pathCells[static_cast<size_t>(i % field.copies())];
    engine::Vec2 jitter((n % 5) * 3.0f - 6, (n / 5 % 5) * 3.0f - 6);
    monster->sprite->setPosition(cells[static_cast<size_t>(n) % cells.size()] + jitter);
  }
}

// Towers of every kind on the free cells, several to a cell once each has
// one; on a grown field the copies take turns, and each gets the towers one
// map gets, on the same cells.
void fillFreeGround(GameRunLayer& battle, int count, const Field& field) {
  const auto freeCells = cellsByCopy(battle, field, [&](int c, int r) {
    return !cellHolds(battle, "path", c, r) && !cellHolds(battle, "block", c, r);
  });
  std::vector<int> builtOn(freeCells.size());
  for (int built = 0, tried = 0; built < count && tried < count * 4; ++tried) {
    const size_t copy = static_cast<size_t>(tried % field.copies());
    const std::vector<engine::Vec2>& cells = freeCells[copy];
    const int kind = kTowerKinds[static_cast<size_t>(builtOn[copy]) % std::size(kTowerKinds)];
    if (!battle.creatTower(kind, cells[static_cast<size_t>(tried / field.copies()) % cells.size()], false, false)) {
      ++builtOn[copy];
      ++built;
    }
  }
}

// The copies of the level's map on a grown field, each standing for a field
// of its own. A tower aims at the crowd of its own copy: aimed anywhere on a
// grown field, homing shots would cross it. And each copy is the window of
// the projectiles fired in it: on one map a straight shot leaves the window
// once it has crossed the map, but on the grown field it would fly on across
// up to four copies, stay in flight four times as long and strike four times
// the monsters, so straight shots would make up a growing part of the
// projectiles. A shot that leaves the copy it was first seen in goes as it
// would on leaving the window.
class MapCopies {
 public:
  void refill(const GameRunLayer& battle, const Field& field) {
    across_ = field.across;
    down_ = field.down;
    copySize_ = battle.tileMap->contentSize();
    copySize_.width /= static_cast<float>(field.across);
    copySize_.height /= static_cast<float>(field.down);
    origin_ = battle.mapOrigin;
    crowds_.resize(static_cast<size_t>(across_ * down_));
    for (auto& crowd : crowds_) crowd.clear();
    for (const auto& monster : battle.monsters) crowds_[copyAt(monster->sprite->position())].push_back(monster.get());
  }

  // The n-th monster (counted round) of the copy that holds `at`, or of the
  // whole battle when nobody stands there.
  JEnity* pick(const GameRunLayer& battle, engine::Vec2 at, size_t n) const {
    const std::vector<JEnity*>& crowd = crowds_[copyAt(at)];
    return crowd.empty() ? battle.monsters[n % battle.monsters.size()].get() : crowd[n % crowd.size()];
  }

  // Ends the flight of every projectile outside the copy it was first seen
  // in, as leaving the window ends it.
  void retireStrays(GameRunLayer& battle) {
    std::erase_if(homes_, [](const Home& home) { return !home.bullet; });
    // By address, to look up: the live ones' addresses are their own. No
    // allocation, so the frames measured find the heap as they left it.
    homeOf_.clear();
    for (const Home& home : homes_) homeOf_.emplace_back(home.bullet.get(), home.copy);
    std::sort(homeOf_.begin(), homeOf_.end());
    for (const auto& bullet : battle.bullets) {
      const engine::Vec2 at = bullet->position();
      auto known = std::lower_bound(homeOf_.begin(), homeOf_.end(), std::pair<const JBullet*, size_t>(bullet.get(), 0));
      if (known == homeOf_.end() || known->first != bullet.get()) {
        homes_.push_back({bullet.get(), copyAt(at)});
      } else if (!holds(known->second, at)) {
        bullet->finished = bullet->removeNow = true;
      }
    }
  }

 private:
  struct Home {
    engine::WeakPtr<JBullet> bullet;
    size_t copy;
  };

  size_t copyAt(engine::Vec2 at) const {
    const int column = std::clamp(static_cast<int>((at.x - origin_.x) / copySize_.width), 0, across_ - 1);
    const int row = std::clamp(static_cast<int>((at.y - origin_.y) / copySize_.height), 0, down_ - 1);
    return static_cast<size_t>(row * across_ + column);
  }

  bool holds(size_t copy, engine::Vec2 at) const {
    const engine::Vec2 corner(static_cast<float>(copy % static_cast<size_t>(across_)) * copySize_.width,
                              static_cast<float>(copy / static_cast<size_t>(across_)) * copySize_.height);
    return engine::Rect(origin_ + corner, copySize_).contains(at);
  }

  int across_ = 1, down_ = 1;
  engine::Size copySize_;
  engine::Vec2 origin_;
  std::vector<std::vector<JEnity*>> crowds_;
  std::vector<Home> homes_;
  std::vector<std::pair<const JBullet*, size_t>> homeOf_;  // rebuilt from homes_ at each look
};

// Keeps `count` projectiles in flight, fired by the towers in turn: the turn
// goes on from frame to frame, so every kind of tower fires its share however
// few shots a frame needs.
class BulletTopUp {
 public:
  explicit BulletTopUp(int count, const Field& field = {}) : count_(count), field_(field) {}

  void operator()(GameRunLayer& battle) {
    copies_.refill(battle, field_);
    if (field_.copies() > 1) copies_.retireStrays(battle);
    while (battle.bullets.size() < static_cast<size_t>(count_) && !battle.towers.empty() &&
           !battle.monsters.empty()) {
      JTower* tower = battle.towers[next_ % battle.towers.size()].get();
      tower->target = copies_.pick(battle, tower->position(), next_);
      tower->creatBullet(&battle, 0);
      ++next_;
    }
  }

 private:
  int count_;
  Field field_;
  MapCopies copies_;
  size_t next_ = 0;
};

// The crowd on a level that cannot be lost; null when the level did not start.
GameRunLayer* crowdedLevel(engine::Director& director, int level, const Crowd& crowd, const Field& field = {}) {
  loadWorldMapConfigs();
  GameRunLayer* battle = startLevel(director, level);
  if (!battle) return nullptr;
  battle->lives = 1 << 20;
  fillPath(*battle, crowd.monsters, field);
  fillFreeGround(*battle, crowd.towers, field);
  return battle;
}

// Frames played before measuring: the mix of projectiles in flight and the
// hit pictures on the monsters take about a second of battle to settle, and
// a short run would otherwise measure a lighter frame than a long one.
constexpr int kSettlingFrames = 120;

// Runs the measured frames; `between` runs untimed before each.
template <typename Between>
void measureFrames(benchmark::State& state, engine::Director& director, GameRunLayer& battle, Between between) {
  for (int frame = 0; frame < kSettlingFrames; ++frame) {
    between();
    director.mainLoop(1.0f / 60);
  }
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    between();
    state.ResumeTiming();
    const long before = allocationsCounted;
    countingAllocations = true;
    director.mainLoop(1.0f / 60);
    countingAllocations = false;
    allocations += allocationsCounted - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["monsters"] = static_cast<double>(battle.monsters.size());
  state.counters["towers"] = static_cast<double>(battle.towers.size());
  state.counters["bullets"] = static_cast<double>(battle.bullets.size());
  // Every hit shows its own picture on the monster it struck.
  size_t onMonsters = 0, hitPictures = 0;
  for (const auto& monster : battle.monsters) {
    onMonsters += monster->sprite->childCount();
    if (monster->hitPictures) hitPictures += monster->hitPictures->showing();
  }
  state.counters["nodes_on_monsters"] = static_cast<double>(onMonsters);
  state.counters["hit_pictures"] = static_cast<double>(hitPictures);
}

void crowdedFrames(benchmark::State& state, const Crowd& crowd, const Field& field = {}) {
  openBuiltAssets();
  engine::NullRenderer renderer;
  auto& director = gameDirector(renderer, field.across, field.down);
  GameRunLayer* battle = crowdedLevel(director, kLevel, crowd, field);
  if (!battle) {
    state.SkipWithError("the level did not start (are the assets built?)");
    return;
  }
  BulletTopUp topUp(crowd.bullets, field);
  measureFrames(state, director, *battle, [&] { topUp(*battle); });
  state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
  director.setRenderer(nullptr);
  director.reset();
}

// With --benchmark_repetitions, the fastest repetition as well: on a machine
// that shares its caches, a neighbour only ever slows a frame down, so the
// minimum is the figure least bent by others.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void BM_CrowdedBattleFrame(benchmark::State& state) { crowdedFrames(state, Crowd{}); }
BENCHMARK(BM_CrowdedBattleFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The arguments are the number of monsters (towers and projectiles follow)
// and how many copies of the level's map lie across and down the field,
// one for each 150 monsters, so the crowd stands as close as on one map.
void BM_BattleFrameScaling(benchmark::State& state) {
  const Field field{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
  // Opened before the root moves: the first opening in a process points the
  // root at the built assets, and the first run would play the level's own
  // map with the whole crowd packed onto it.
  openBuiltAssets();
  const wide_field::Folder folder(TW_ASSET_DIR, kLevel, field.across, field.down);
  engine::FileSystem::instance().setAssetRoot(folder.path().string());
  crowdedFrames(state, Crowd::of(static_cast<int>(state.range(0))), field);
  engine::FileSystem::instance().setAssetRoot(TW_ASSET_DIR);
}
BENCHMARK(BM_BattleFrameScaling)
    ->Args({150, 1, 1})
    ->Args({300, 2, 1})
    ->Args({600, 2, 2})
    ->Args({1200, 4, 2})
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The argument is the number of monsters, towers and projectiles following,
// all on the one map: the hits a projectile makes grow with the crowding.
void BM_BattleFrameDensity(benchmark::State& state) {
  crowdedFrames(state, Crowd::of(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BattleFrameDensity)->Arg(150)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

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
  GameRunLayer* battle = crowdedLevel(director, kUfoLevel, Crowd{});
  if (!battle || !battle->ufo) {
    state.SkipWithError("the UFO level did not start (are the assets built?)");
    return;
  }
  battle->ufo->initHp(1 << 28);
  startSkills(*battle);
  BulletTopUp topUp(kBullets);
  measureFrames(state, director, *battle, [&] {
    topUp(*battle);
    trimSummons(*battle);
  });
  state.counters["charmed"] = static_cast<double>(std::count_if(
      battle->towers.begin(), battle->towers.end(), [](const auto& tower) { return !tower->canAttack; }));
  director.setRenderer(nullptr);
  director.reset();
}
BENCHMARK(BM_UfoBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
