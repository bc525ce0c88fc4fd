// 5 000 textured quads per frame through the offscreen renderer and, when a
// display is available (for example under Xvfb), through the window renderer.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "desktop/sdl_renderer.h"
#include "engine/assets/texture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"

namespace {

constexpr int kQuads = 5000;

engine::Scene* sceneOfQuads() {
  std::vector<uint8_t> rgba(80 * 80 * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 240;
    // The pixel's column times 3, at most 237, so the byte never wraps.
    rgba[i + 1] = static_cast<uint8_t>(i / 4 % 80 * 3);
    rgba[i + 2] = 90;
    // As 80 divides by 5, the half-transparent pixels line up in columns 0, 5, 10 and so on.
    rgba[i + 3] = (i / 4) % 5 == 0 ? 128 : 255;
  }
  engine::Texture* texture = engine::Texture::createWithPixels(80, 80, std::move(rgba));
  engine::Scene* scene = engine::Scene::create();
  for (int i = 0; i < kQuads; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // The pair of positions repeats every 960 quads, so 5000 of them pile up five or six deep;
    // quad 10 stands at (370, 210).
    sprite->setPosition(static_cast<float>((i * 37) % 480), static_cast<float>((i * 53) % 320));
    sprite->setRotation(static_cast<float>(i % 360));
    // Runs from 128 to 255, so no quad is fainter than about half.
    sprite->setOpacity(static_cast<uint8_t>(128 + i % 128));
    scene->addChild(sprite);
  }
  return scene;
}

void setUpDirector() {
  auto& director = engine::Director::instance();
  director.reset();
  director.setFrameSize({960, 640});
  director.setDesignResolution({480, 320}, engine::ResolutionPolicy::FixedHeight);
  director.setContentScale(2);
  director.runWithScene(sceneOfQuads());
  // The scene gets its one update here; the benches then call drawScene with their own renderer,
  // which keeps actions and timers out of the time.
  director.mainLoop(1.0f / 60);
}

void BM_OffscreenRenderer5000Quads(benchmark::State& state) {
  setUpDirector();
  // The same 960 x 640 frame and scale of 2 that setUpDirector gives the director.
  engine::SoftwareRenderer renderer(960, 640, 2);
  for (auto _ : state) engine::Director::instance().drawScene(renderer);
  state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
  engine::Director::instance().reset();
}
BENCHMARK(BM_OffscreenRenderer5000Quads)->Unit(benchmark::kMillisecond);

void BM_WindowRenderer5000Quads(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
  // A failed window leaves this null too, so one check covers both failures.
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!sdl) {
    state.SkipWithError("cannot create a window renderer");
    return;
  }
  setUpDirector();
  {
    // The inner scope ends this wrapper before the SDL renderer it draws with is destroyed.
    desktop::SdlRenderer renderer(sdl);
    for (auto _ : state) {
      engine::Director::instance().drawScene(renderer);
      // SDL may hold draw commands back until the present, so it belongs inside the timed loop.
      SDL_RenderPresent(sdl);
    }
    state.counters["draw_calls"] = static_cast<double>(renderer.drawCalls());
    engine::Director::instance().reset();
  }
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowRenderer5000Quads)->Unit(benchmark::kMillisecond);

}  // namespace
