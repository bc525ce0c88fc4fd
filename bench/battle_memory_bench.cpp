// Peak memory in a battle: the real program plays each of the 43 levels
// headless from its loading screen for four minutes of game time, no pets
// built, so every wave walks in and the level ends lost with its result
// panel up; the figure is the largest resident set any of those processes
// reached (the kernel's own high-water mark), and the level it was on.

#include <benchmark/benchmark.h>

#include "bench/game_process.h"

namespace {

constexpr int kLevels = 43;

void BM_PeakMemoryOverEveryBattle(benchmark::State& state) {
  GameFolder folder("battle-memory");
  folder.writeScript("wait 240\nquit\n");
  long peakKb = 0;
  int peakLevel = -1;
  for (auto _ : state) {
    for (int level = 0; level < kLevels; ++level) {
      folder.forgetProfile();
      GameRun run = folder.run({"--level", std::to_string(level)});
      if (!run.ok) {
        state.SkipWithError(("level " + std::to_string(level) + " did not run to the end of its script").c_str());
        return;
      }
      if (run.peakKb > peakKb) {
        peakKb = run.peakKb;
        peakLevel = level;
      }
    }
  }
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
  state.counters["level"] = peakLevel;
}
BENCHMARK(BM_PeakMemoryOverEveryBattle)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
