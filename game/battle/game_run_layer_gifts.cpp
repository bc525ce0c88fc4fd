// The gift balls the level places at its start: put on the map and taken
// off it once opened (the ball itself is slickball).

#include <algorithm>

#include "game/battle/game_run_layer.h"
#include "game/battle/slickball.h"

void GameRunLayer::creatSlickball(int id, engine::Vec2 position) {
  slickball* ball = slickball::create(id);
  ball->runLayer = this;
  ball->setSlickBallInfo();
  ball->setPosition(position);
  gameLayer->addChild(ball, depthOfCellAt(position));
  slickballs.emplace_back(ball);
}

void GameRunLayer::removeSlickball(slickball* ball) {
  // The ball may be running the action that called this; keep it until it returns.
  engine::RefPtr<slickball> leaving(ball);
  slickballs.erase(std::remove(slickballs.begin(), slickballs.end(), leaving), slickballs.end());
  ball->removeFromParent();
}
