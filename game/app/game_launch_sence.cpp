/*
 * Shows a centred logo through one timed action sequence, whose last step replaces the running
 * scene with the one from GameLoginScene.
 */
#include "game/app/game_launch_sence.h"

#include "engine/actions/actions.h"
#include "engine/core/director.h"
#include "game/app/game_login_scene.h"
#include "game/data/visible_rect.h"

engine::Scene* GameLaunchSence::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (GameLaunchSence* layer = create()) scene->addChild(layer);
  return scene;
}

bool GameLaunchSence::init() {
  if (!BaseLayer::init()) return false;
  logo = engine::Sprite::create("login/company.png");
  logo->setPosition(VisibleRect::center());
  addChild(logo);
  // The steps run one after another: 3.5 s shown, 1 s fading and 1 s blank, so the scene changes
  // after about 5.5 s.
  logo->runAction(engine::Sequence::create({
      engine::DelayTime::create(kLogoTime),
      engine::FadeOut::create(kFadeTime),
      engine::DelayTime::create(kBlankTime),
      engine::CallFunc::create([] { engine::Director::instance().replaceScene(GameLoginScene::scene()); }),
  }));
  return true;
}

void GameLaunchSence::writeState(engine::JsonWriter& out) const {
  out.Key("screen");
  out.String("launch");
}
