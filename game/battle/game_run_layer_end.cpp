// The end of the level, won or lost: the profile, the tasks and
// achievements, analytics, and the result panel over the frozen battle; and
// the all-clear celebration when the last obstacle falls.

#include "engine/render/armature.h"
#include "game/app/mob_manger.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/ui_level_title.h"
#include "game/data/language_manger.h"
#include "game/data/task_manger.h"
#include "game/data/user_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/ui_game_fail_layer.h"
#include "game/ui/ui_game_success_layer.h"

namespace {

// Settles the level once, whichever way it ends. noticationGameRunFinshed stops the clock, then
// either recordWin updates tasks, stars and lives in the profile and shows the success panel, or
// the loss costs a heart and shows the fail panel. Achievements are saved last in both cases, so
// the save follows the changes a win makes to them. Apart from that, the all-clear animation plays
// over the battle and removes itself.
constexpr int kLivesLostTask = 0, kWonInTimeTask = 8;
constexpr int kThreeStarsAchievement = 0;
// A boss level this short never counts as won with ten lives.
constexpr int kShortBossClock = 10;

// Each of the three lowest bits is one star: bits 5, binary 101, give two stars.
int starsOf(int bits) { return (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1); }

}  // namespace

void GameRunLayer::noticationGameRunFinshed(bool won) {
  // The last wave, the last life, the boss clock and the UFO can all end the
  // level; only the first of them counts.
  if (gameOver) return;
  gameOver = true;
  levelTitle->paused = true;
  UserManger* user = UserManger::shareUserManger();
  TaskManger* tasks = TaskManger::shareTaskManger();
  user->setInGame(false);
  if (won) {
    recordWin();
  } else {
    MobManger::failLevel(currentLevel);
    user->costLovingHeart(1, true);
    loadFailCCs();
    wonLevel = false;
  }
  tasks->saveALLAchievement();
}

void GameRunLayer::recordWin() {
  UserManger* user = UserManger::shareUserManger();
  TaskManger* tasks = TaskManger::shareTaskManger();
  MobManger::doFirstWinGame();
  MobManger::finishLevel(currentLevel);
  MobManger::doWinGameStatus(currentLevel, crazyItemsUsed, propsUsed, earlyCalls);
  // The lives lost and the time taken are reported before startCloseTask, and the stars are read
  // from the task status after it, so these last results come ahead of the count.
  tasks->updateTaskCompleteStatus(kLivesLostTask, kMaxLives - lives, 0, 0);
  tasks->updateTaskCompleteStatus(kWonInTimeTask, static_cast<int>(elapsed), 1, 0);
  tasks->startCloseTask();
  loadSuccessCCs();

  int stars = starsOf(tasks->getLevelTaskStatus(currentLevel));
  // A replay can raise the stored stars but not lower them. The next level is set to 0 only from
  // -1, so stars already earned there survive.
  if (stars > user->getLevelOpenStars(currentLevel)) user->setLevelOpenStars(currentLevel, stars);
  int next = currentLevel + 1;
  if (next < UserManger::kLevelCount && user->getLevelOpenStars(next) == -1) user->setLevelOpenStars(next, 0);
  tasks->updateAchievementCompleteStatus(kThreeStarsAchievement, 0, -1, -1);

  int hudClock = levelTitle->bossTime;
  bool shortBossClock = hudClock > 0 && hudClock <= kShortBossClock;
  user->set10heartLeif(currentLevel, shortBossClock ? kMaxLives - 1 : lives);
  wonLevel = true;
  MobManger::shareTwitterGameScreenshot();
}

void GameRunLayer::loadSuccessCCs() {
  UIGameSuccessLayer* panel = UIGameSuccessLayer::create();
  if (!panel) return;
  panel->setBeforeTaskStatus(startTaskStatus);
  panel->setGameRunLayer(this);
  panel->addMaskLayer(this);
  panel->setGameSuccessLevel(currentLevel);
  panel->setGameStatus(false);
  panel->loadTaskInfo(currentLevel);
  // Perfect means that no life is missing at the end; lives won back by then count as kept.
  panel->setPerfectRun(lives > kMaxLives - 1);
  addChild(panel, kDialogZOrder);
  panel->loadAppearAniton();
  inputBlocked = true;
}

void GameRunLayer::loadFailCCs() {
  UIGameFailLayer* panel = UIGameFailLayer::create();
  if (!panel) return;
  panel->setGameRunLayer(this);
  panel->addMaskLayer(this);
  addChild(panel, kDialogZOrder);
  panel->loadAppearAniton();
  inputBlocked = true;
}

// The armature holds one movement per wording: Japanese and the base language have their own, and
// every other language gets "clear_en".
void GameRunLayer::showAllClearAniamtion() {
  int language = LanguageManger::getInstance()->getLanguageType();
  const char* movement = language == LanguageManger::kJapanese      ? "clear_jp"
                         : language == LanguageManger::kBaseLanguage ? "clear"
                                                                     : "clear_en";
  engine::Armature* clear = engine::Armature::create("clear");
  clear->setPosition(VisibleRect::center());
  levelTitle->addChild(clear);
  clear->animation().setMovementEventCallback(
      [this](engine::Armature* armature, int type, const std::string& name) { allClearFinish(armature, type, name); });
  clear->animation().play(movement);
}

void GameRunLayer::allClearFinish(engine::Armature* armature, int movementType, const std::string& movementId) {
  // Other movement events are ignored, so the animation stays until it has played to its end.
  if (movementType == engine::kMovementComplete) armature->removeFromParent();
}
