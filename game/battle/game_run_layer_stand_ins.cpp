// Hand-offs to the parts of the battle that are not built yet: gift balls,
// the events of props, UFOs, thieves, tutorials and the level's end reduced
// to what the main loop needs from them.

#include "game/battle/game_run_layer.h"
#include "game/battle/slickball.h"
#include "game/battle/ui_level_title.h"

void GameRunLayer::creatSlickball(int id, engine::Vec2 position) {
  slickball* ball = slickball::create(id, this);
  ball->setPosition(position);
  gameLayer->addChild(ball, depthOfCellAt(position));
  slickballs.push_back(ball);
}

void GameRunLayer::loadPropsMenu() {}
void GameRunLayer::loadSkillCallMonster(engine::Vec2 position, int direction, int percent, int id) {}
void GameRunLayer::doCancelfascinatorSkill() {}
// Charmed towers and the explosion's picture come with the towers and props.
void GameRunLayer::dofascinatorSkill(engine::Vec2 centre, int radius) {}
void GameRunLayer::addBallBoomAnimation(engine::Vec2 position) {}
// No UFO yet; its level's monsters still come through the UFO's first door.
void GameRunLayer::lodaUFO(int kind) {
  ufoDoor = 1;
  lastUfoSkillWave = 0;
}
bool GameRunLayer::checkUFOSkill(int waveIndex) { return false; }
void GameRunLayer::loadThief(int door) {}
void GameRunLayer::doorDropAnimationEvent(engine::Armature* armature, int movementType,
                                          const std::string& movementId) {}
bool GameRunLayer::doNewGuideByLevel(int level) { return false; }
void GameRunLayer::doTeachGuide(float delay) {}
void GameRunLayer::showAllClearAniamtion() {}
void GameRunLayer::loadGameMenu() {}
void GameRunLayer::loadTaskCCs() {}

void GameRunLayer::noticationGameRunFinshed(bool won) {
  gameOver = true;
  wonLevel = won;
  levelTitle->paused = true;
}
