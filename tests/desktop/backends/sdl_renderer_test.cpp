// The window backend, drawn through SDL's own software renderer into a
// surface so no window or display is needed.

#include "desktop/sdl_renderer.h"

#include "engine/render/color_layer.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/render_test_support.h"

using namespace engine;
using render_test::near;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};

// SDL draws into a surface in memory, and pixelAtPoint reads that same surface back, so a frame
// must have ended before it is sampled. Tests draw in points with y going up; the surface stores
// pixels with y going down.
class SdlRendererTest : public render_test::RenderTest {
 protected:
  // 200 x 120 pixels at the director's view scale of 2: 100 x 60 points.
  void SetUp() override {
    RenderTest::SetUp();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_RGBA32);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // The renderer may be null when SetUp failed, and it has to go before the surface it draws on.
    if (sdl_) SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    RenderTest::TearDown();
  }
  Color4B pixelAtPoint(Vec2 point) const {
    // Point (10, 55) becomes pixel (20, 10). A y of 0 would give row 120, one past the last, so
    // samples must lie above 0.
    int x = static_cast<int>(point.x * 2), y = static_cast<int>(120 - point.y * 2);
    // The pitch is in bytes per row, so dividing by 4 turns it into 32-bit pixels.
    Uint32 value = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
    Color4B c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  void fillScreen(Renderer& renderer, Color4B colour) {
    Vec2 box[4] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    renderer.fillPolygon(box, 4, colour);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(SdlRendererTest, DrawsTheSamePictureAsTheOffscreenRenderer) {
  Node* root = Node::create();
  root->addChild(ColorLayer::create({0, 0, 255, 255}, 100, 60));
  Sprite* sprite = Sprite::createWithTexture(render_test::blockTexture({"rrgg", "bbyy"}, 10));
  sprite->setPosition(50, 30);
  sprite->setRotation(90);
  sprite->setOpacity(128);
  root->addChild(sprite);
  Sprite* tile = Sprite::createWithTexture(render_test::blockTexture({"kw", "wk"}, 4));
  tile->setPosition(15, 45);
  tile->setScale(3);
  // Keeps the edges of the enlarged squares hard.
  tile->setNearestFilter(true);
  root->addChild(tile);

  desktop::SdlRenderer window(sdl_);
  SoftwareRenderer offscreen(200, 120, 2);
  // Both backends visit the same node tree with the same arguments, so a difference can only come
  // from the drawing.
  for (Renderer* renderer : std::initializer_list<Renderer*>{&window, &offscreen}) {
    renderer->beginFrame(kBlack);
    root->visit(*renderer, Transform::identity(), 255, Color3B{});
    renderer->endFrame();
  }
  // The first four points lie one in each quarter around the rotated sprite's centre (50, 30), the
  // last four likewise around the tile's centre (15, 45).
  const Vec2 samples[] = {{52.5f, 35}, {52.5f, 25}, {47.5f, 35}, {47.5f, 25}, {58, 30}, {90, 10},
                          {12, 48}, {18, 48}, {12, 42}, {18, 42}};
  for (Vec2 p : samples) {
    // The tolerance of 6 leaves room for the backends to round the half-transparent blend
    // differently.
    EXPECT_TRUE(near(pixelAtPoint(p), offscreen.pixelAtPoint(p), 6)) << "at " << p.x << "," << p.y;
  }
  // One call each for the colour layer, the sprite and the tile.
  EXPECT_EQ(window.drawCalls(), 3u);
}

TEST_F(SdlRendererTest, RectangleClipsIntersectAndPopRestores) {
  desktop::SdlRenderer renderer(sdl_);
  renderer.beginFrame(kBlack);
  renderer.pushClip({{10, 10}, {50, 10}, {50, 50}, {10, 50}});
  // Together the two clips leave x 30 to 50 and y 10 to 30.
  renderer.pushClip({{30, 0}, {90, 0}, {90, 30}, {30, 30}});
  fillScreen(renderer, kRed);
  renderer.popClip();
  Vec2 strip[4] = {{0, 52}, {100, 52}, {100, 60}, {0, 60}};
  renderer.pushClip({{0, 0}, {20, 0}, {20, 60}, {0, 60}});
  // The strip starts at y 52, above the first square's top at 50. The clip left here must stay in
  // force although nothing of the strip falls inside it.
  renderer.fillPolygon(strip, 4, {0, 255, 0, 255});  // clipped to x < 20 and the first square: nothing
  renderer.popClip();
  renderer.popClip();
  // With both clips popped the strip fills its full width, which the samples at x 10 and 80
  // confirm.
  renderer.fillPolygon(strip, 4, {0, 0, 255, 255});
  renderer.endFrame();

  EXPECT_EQ(pixelAtPoint({40, 20}), kRed);    // inside both
  EXPECT_EQ(pixelAtPoint({20, 20}), kBlack);  // first only
  EXPECT_EQ(pixelAtPoint({70, 20}), kBlack);  // second only
  EXPECT_EQ(pixelAtPoint({10, 55}), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(pixelAtPoint({80, 55}), (Color4B{0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, OtherShapesClipToTheirBoundingRectangle) {
  desktop::SdlRenderer renderer(sdl_);
  renderer.beginFrame(kBlack);
  // Its bounds run from 30 to 70 across and from 10 to 50 up.
  renderer.pushClip({{50, 10}, {70, 30}, {50, 50}, {30, 30}});  // a diamond
  fillScreen(renderer, kRed);
  renderer.popClip();
  EXPECT_EQ(pixelAtPoint({32, 12}), kRed);   // a corner of the bounds, outside the diamond
  EXPECT_EQ(pixelAtPoint({28, 30}), kBlack);
  EXPECT_EQ(pixelAtPoint({50, 52}), kBlack);
}

TEST_F(SdlRendererTest, DeviceTexturesLiveAsLongAsTheirPixels) {
  auto drawSprite = [&](desktop::SdlRenderer& renderer, Texture* texture) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Puts the texture's lower left corner at the origin, where the samples are taken.
    sprite->setAnchorPoint({0, 0});
    renderer.beginFrame(kBlack);
    sprite->visit(renderer, Transform::identity(), 255, Color3B{});
    renderer.endFrame();
  };
  RefPtr<Texture> texture = render_test::blockTexture({"r"}, 8);
  auto renderer = std::make_unique<desktop::SdlRenderer>(sdl_);
  drawSprite(*renderer, texture.get());
  EXPECT_EQ(renderer->cachedTextureCount(), 1u);
  EXPECT_EQ(pixelAtPoint({2, 2}), kRed);

  // New pixels reach the screen: the old device copy is dropped.
  texture->setPixels(1, 1, {0, 255, 0, 255});
  // The copy goes as soon as the pixels change, not at the next draw.
  EXPECT_EQ(renderer->cachedTextureCount(), 0u);
  drawSprite(*renderer, texture.get());
  // The texture is now a single pixel, so the sample moves close to the corner.
  EXPECT_EQ(pixelAtPoint({0.2f, 0.2f}), (Color4B{0, 255, 0, 255}));

  // Going away from either side frees the device copy.
  RefPtr<Texture> other = render_test::blockTexture({"b"}, 8);
  drawSprite(*renderer, other.get());
  EXPECT_EQ(renderer->cachedTextureCount(), 2u);
  // The sprite made inside drawSprite holds its texture until the pool drains; only then does the
  // reset drop the last reference.
  AutoreleasePool::instance().drain();
  other.reset();
  EXPECT_EQ(renderer->cachedTextureCount(), 1u);
  // Kept because the renderer is gone when the handle is looked up; the address serves only as a
  // key and is not followed.
  const void* owner = renderer.get();
  renderer.reset();
  EXPECT_EQ(texture->backendHandle(owner), nullptr);
}

}  // namespace
