// The end of the level. For now it only stops the level and keeps its
// result; the stars, the profile and the result screens come later.

#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"

void GameRunLayer::noticationGameRunFinshed(bool won) {
  gameOver = true;
  wonLevel = won;
  levelTitle->paused = true;
}

void GameRunLayer::showAllClearAniamtion() {}
