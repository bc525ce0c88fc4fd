// One director frame (actions, timers and a visit into the null renderer)
// of a scene of 5 000 sprites, each running its own actions.

#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace {

// Red climbs by 4 a pixel and wraps after 64, so each 80-pixel row starts 16 pixels further into
// the ramp than the one above.
engine::Texture* checkerTexture() {
  std::vector<uint8_t> rgba(80 * 80 * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(i);
    rgba[i + 1] = 120;
    rgba[i + 2] = 200;
    rgba[i + 3] = 255;
  }
  return engine::Texture::createWithPixels(80, 80, std::move(rgba));
}

engine::Action* wander(int i) {
  using namespace engine;
  // Seven lengths, from 0.5 to 1.1 seconds, keep the sprites from all starting their next step in
  // the same frame.
  float d = 0.5f + (i % 7) * 0.1f;
  auto* there = MoveBy::create(d, {static_cast<float>(i % 11) - 5, 3});
  // The exact opposite of the move out, so a sprite never drifts however long the bench runs: for
  // i = 3, (-2, 3) and then (2, -3).
  auto* back = MoveBy::create(d, {5 - static_cast<float>(i % 11), -3});
  // Lasts 2 * d, as long as each two-step sequence, so the three parts of the spawn end together
  // and the repeat leaves none idle.
  auto* spin = RotateBy::create(2 * d, 90);
  auto* pulse = Sequence::create({ScaleTo::create(d, 1.2f), ScaleTo::create(d, 1.0f)});
  return RepeatForever::create(Spawn::create({Sequence::create({there, back}), spin, pulse}));
}

void BM_FrameOf5000SpritesWithActions(benchmark::State& state) {
  auto& director = engine::Director::instance();
  director.reset();
  engine::NullRenderer renderer;
  director.setRenderer(&renderer);
  engine::Scene* scene = engine::Scene::create();
  engine::Texture* texture = checkerTexture();
  for (int i = 0; i < 5000; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // 480 sprites to a row and rows 30 apart: sprite 4999 lands at (199, 300).
    sprite->setPosition(static_cast<float>(i % 480), static_cast<float>((i / 480) * 30 % 320));
    sprite->setLocalZOrder(i % 13);
    sprite->runAction(wander(i));
    scene->addChild(sprite);
  }
  director.runWithScene(scene);
  // Played outside the loop, so the scene's first frame is not measured.
  director.mainLoop(1.0f / 60);
  for (auto _ : state) director.mainLoop(1.0f / 60);
  state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
  // The director outlives this function but the renderer is a local, so it is detached before it
  // goes.
  director.setRenderer(nullptr);
  director.reset();
}
BENCHMARK(BM_FrameOf5000SpritesWithActions)->Unit(benchmark::kMillisecond);

}  // namespace
