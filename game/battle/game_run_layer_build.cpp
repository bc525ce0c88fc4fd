// Building towers: the build menu that opens over an empty cell, its
// buttons and their prices, and the creation of a tower of any kind.

#include "engine/actions/actions.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/btn_upgrade.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/slickball.h"
#include "game/data/config_documents.h"
#include "game/data/table_fields.h"
#include "game/data/config_row.h"
#include "game/data/language_manger.h"
#include "game/data/user_manger.h"
#include "game/data/visible_rect.h"
#include "game/ui/ui_guide_layer.h"
#include "game/units/j_tower.h"
#include "game/units/numbered_frames.h"

namespace {

// The flat price of every assembly, whichever member the draw picks. buildPriceOf shows it on the
// button and creatTower charges it, so both must keep using this one value.
constexpr int kAssemblyPrice = 200;
constexpr int kMermaid = 1000, kSkeleton = 900;
// The levels that hand the locked kinds out for free.
constexpr int kMermaidLevel = 29, kSkeletonLevel = 33;
constexpr float kMenuSeconds = 0.2f;
constexpr float kIconFrameSeconds = 0.1f;
constexpr int kButtonsPerRow = 8;
constexpr float kSecondRowDrop = 60;
constexpr float kEdgeMargin = 10;
// Room kept above the menu for the heads-up display.
constexpr float kTopReserve = 60;
constexpr int kBuildTask = 4, kBuildAchievement = 3;
constexpr int kGuideFirstBuildStep = 1, kGuideAfterBuildStep = 2;

// The picture names for a build button's looping icon. An ordinary kind plays its own standing
// animation; an assembly steps through the first standing frame of each member, so the icon shows
// what the draw can give.
std::vector<std::string> iconFrames(int kind) {
  if (kind < table_ids::kFirstAssemblyId) {
    return numberedFrameNames(GameRunLayer::getTowerName(kind) + "_1_stand", 6);
  }
  std::vector<std::string> names;
  ConfigRow members = ConfigRow::find(assemblyConfig, kind).rowAt(assembly_field::kMembers);
  for (int i = 0; i < members.size(); ++i) {
    names.push_back(GameRunLayer::getTowerName(members.intAt(i, 0)) + "_1_stand1.png");
  }
  return names;
}

// The lock is tested before the gold, so a locked kind looks locked however rich or poor the
// player is.
btnUpgrade::buttonType buildButtonType(int kind) {
  if (GameRunLayer::isLockedKind(kind)) return btnUpgrade::kBuildLocked;
  return GameRunLayer::isEnoughMoney(GameRunLayer::buildPriceOf(kind)) ? btnUpgrade::kBuild
                                                                       : btnUpgrade::kBuildUnaffordable;
}

}  // namespace

std::string GameRunLayer::getTowerName(int kind) {
  // An unknown kind shows the last kind's frames.
  std::string name = JTower::nameOfKind(kind);
  return name.empty() ? "mermaid" : name;
}

int GameRunLayer::buildPriceOf(int kind) {
  if (kind >= table_ids::kFirstAssemblyId) return kAssemblyPrice;
  return ConfigRow::find(towerConfig, kind).intAt(tower_field::kPrice, 0);
}

// A kind is locked only while the profile does not own it for good and the running level is not
// the one that hands it out. currentLevel counts from 0, so 29 is the thirtieth level.
bool GameRunLayer::isLockedKind(int kind) {
  UserManger* profile = UserManger::shareUserManger();
  if (kind == kMermaid) return !profile->isForeverMermaid() && currentLevel != kMermaidLevel;
  if (kind == kSkeleton) return !profile->isForeverSkeleton() && currentLevel != kSkeletonLevel;
  return false;
}

float GameRunLayer::buildMenuRowY(engine::Vec2 cursor) const {
  // The row stands one and a half cells from the cursor. With 40-point cells on a screen 640 high
  // it opens 60 above the cell up to y = 520, and 60 below it beyond that.
  const float c = cellSize(), q = c / 2;
  // Near the top of the screen the menu opens below the cell.
  if (cursor.y + c + q > VisibleRect::getVisibleRect().size.height - kTopReserve) return cursor.y - (c + q);
  return cursor.y + c + q;
}

float GameRunLayer::buildMenuFirstX(engine::Vec2 cursor, int count) const {
  const float c = cellSize(), q = c / 2;
  const float width = VisibleRect::getVisibleRect().size.width;
  // The row is centred by counting 60 points per button. Four 40-point-cell buttons at cursor x =
  // 400 give x0 = 280 and a first centre of 310, so the buttons stand at 310, 370, 430 and 490.
  const float x0 = cursor.x - 30.0f * count;
  // The left edge is tested first, so a row too wide for the screen is pinned at its left end.
  if (x0 - c < kEdgeMargin) return c + kEdgeMargin;
  if (x0 + 60.0f * count > width - kEdgeMargin) return width - 60.0f * count + c - kEdgeMargin;
  return x0 + q + kEdgeMargin;
}

void GameRunLayer::openBuildMenu(engine::Vec2 gridCell) {
  AudioManger::ShareAudioManger()->playEffect(sound_id::kMenuOpen);
  const float c = cellSize();
  // The centre of the cell on screen: with 40-point cells, cell (3, 2) gives (140, 100) plus
  // mapOrigin.
  const engine::Vec2 cursor = engine::Vec2(gridCell.x * c + c / 2, gridCell.y * c + c / 2) + mapOrigin;
  buildCursor->setPosition(cursor);
  buildCursor->setVisible(true);
  const int count = static_cast<int>(buildKinds.size());
  const float firstX = buildMenuFirstX(cursor, count), rowY = buildMenuRowY(cursor);
  for (int i = 0; i < count; ++i) addBuildButton(buildKinds[i], i, cursor, firstX, rowY);
}

void GameRunLayer::addBuildButton(int kind, int index, engine::Vec2 cursor, float firstX, float rowY) {
  btnUpgrade* button = btnUpgrade::create(buildPriceOf(kind), buildButtonType(kind));
  // The tag carries the tower kind or assembly id; creatTowerAction and refreshBuildPrices read it
  // back from there.
  button->setTag(kind);
  button->setScale(0);
  // This stays the cell's centre while the button itself moves out to its place in the row.
  // creatTowerAction builds the tower here, not where the button stands.
  button->homePosition = cursor;
  button->setPosition(cursor);

  engine::Sprite* icon = engine::Sprite::create();
  icon->runAction(engine::RepeatForever::create(
      engine::Animate::create(engine::Animation::createWithFrameNames(iconFrames(kind), kIconFrameSeconds))));
  engine::Size size = button->contentSize();
  icon->setPosition(size.width / 2, size.height / 2 + 20);
  button->addChild(icon, 1);

  buildButtons.push_back(button);
  const float step = cellSize() + 20;
  // Index 9 lands in row 1, column 1: one step right of firstX and 60 points below the first row.
  const int row = index / kButtonsPerRow, column = index % kButtonsPerRow;
  engine::Vec2 target(firstX + column * step, rowY - row * kSecondRowDrop);
  button->runAction(engine::Spawn::create(
      {engine::ScaleTo::create(kMenuSeconds, 1), engine::MoveTo::create(kMenuSeconds, target)}));
  button->addTarget(engine::PushButton::Event::TouchUpInside,
                    [this](engine::PushButton* sender) { creatTowerAction(sender); });
  // During a tutorial the buttons stand above its mask.
  if (guideStep != 0) {
    addChild(button, kZGuideBuildButtons);
  } else {
    gameLayer->addChild(button, kZBuildButtons);
  }
}

void GameRunLayer::refreshBuildPrices() {
  // A visible cursor stands for an open menu; without one there is nothing to refresh.
  if (!buildCursor->isVisible()) return;
  for (btnUpgrade* button : buildButtons) {
    if (button->buttonKind == btnUpgrade::kBuildLocked) continue;
    int price = buildPriceOf(button->tag());
    btnUpgrade::buttonType type = isEnoughMoney(price) ? btnUpgrade::kBuild : btnUpgrade::kBuildUnaffordable;
    // The picture and digits are rebuilt only when the look or the price has changed, since this
    // runs as a step of the main loop.
    if (type != button->buttonKind || price != button->price) button->setType(type, price);
  }
}

void GameRunLayer::creatTowerAction(engine::PushButton* sender) {
  auto* pressed = static_cast<btnUpgrade*>(sender);
  MobManger::doFirstCreatTower();
  const int kind = pressed->tag();
  if (isLockedKind(kind)) {
    // The menu stays open under the question, and no gold is spent.
    addDialogWithTypeAndContent(dialog_question::kShop, 0, LanguageManger::getInstance()->getString("warning_6"));
    return;
  }
  const bool assembly = kind >= table_ids::kFirstAssemblyId;
  // The member is drawn before the gold is checked, so a press that fails for lack of gold draws
  // afresh next time.
  const int built = assembly ? pickAssemblyMember(kind) : kind;
  if (creatTower(built, pressed->homePosition, true, assembly)) return;

  AudioManger::ShareAudioManger()->playEffect(sound_id::kBuild);
  // This must come before setCreatTowerDisvisible, which empties buildButtons.
  for (btnUpgrade* button : buildButtons) {
    if (button == pressed) {
      button->runAction(engine::Spawn::create({engine::ScaleTo::create(kMenuSeconds, 0),
                                               engine::MoveTo::create(kMenuSeconds, button->homePosition)}));
    } else {
      button->runAction(engine::Spawn::create(
          {engine::ScaleTo::create(kMenuSeconds, 1.2f), engine::FadeOut::create(kMenuSeconds)}));
    }
  }
  setCreatTowerDisvisible();
}

bool GameRunLayer::creatTower(int kind, engine::Vec2 position, bool pay, bool assembly) {
  // The kind's own class; a kind that is no tower builds nothing.
  JTower* tower = JTower::create(kind);
  if (!tower) return true;
  tower->setPosition(position);
  tower->setTowerBaseInfo(this, kind);
  // The price is read only after setTowerBaseInfo has set the tower up. An assembly's member costs
  // the assembly's price, not its own.
  const int price = assembly ? kAssemblyPrice : tower->cost;
  if (pay && !isEnoughMoney(price)) {
    // Its standing animation already runs, and would keep it alive for ever.
    tower->cleanup();
    return true;
  }

  buildCursor->setVisible(false);
  if (pay) costMoney(price);
  gameLayer->addChild(tower, depthOfCellAt(position));
  // The list holds its own reference beside gameLayer's, and the tower is in both before towerBorn
  // runs.
  towers.push_back(tower);
  tower->towerBorn();
  tower->sellable = true;

  if (guideStep == kGuideFirstBuildStep) {
    // The first tutorial's tower is not for sale.
    tower->sellable = false;
    guideStep = kGuideAfterBuildStep;
    UIGuideLayer::removeGuide();
    guideActive = false;
    willdoTeachGuide(0.5f);
  } else {
    MobManger::doFirstCreatTowerSelf();
  }
  // Towers placed without payment count towards neither the achievement nor the task.
  if (pay) {
    TaskManger::shareTaskManger()->updateAchievementCompleteStatus(kBuildAchievement, 1, kind, -1);
    // The task is given tower->kind times 100, so 10 is reported as 1000; the achievement above
    // gets the kind as it was passed in.
    TaskManger::shareTaskManger()->updateTaskCompleteStatus(kBuildTask, tower->kind * 100, 1, 0);
  }
  return false;
}

void GameRunLayer::setCreatTowerDisvisible() {
  const engine::Vec2 cursor = buildCursor->position();
  for (btnUpgrade* button : buildButtons) {
    // Each button shrinks back to the cursor and leaves its parent only when that is done, through
    // the callback at the end of the sequence.
    button->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kMenuSeconds, 0), engine::MoveTo::create(kMenuSeconds, cursor)}),
         engine::CallFunc::create([this, button] { destroyCreatButton(button); })}));
  }
  // Emptied at once, while the buttons are still shrinking, so refreshBuildPrices and a second
  // close no longer touch them.
  buildButtons.clear();
}

void GameRunLayer::destroyCreatButton(btnUpgrade* button) {
  buildCursor->setVisible(false);
  button->setVisible(false);
  button->removeFromParent();
}

void GameRunLayer::destroyAllUpgrade() {
  // Only towers whose ring menu is open are deselected; the others are left as they are.
  for (const auto& tower : towers) {
    if (tower->menuOpen) tower->setSelected(false, this);
  }
}

void GameRunLayer::setSlikcBallDisvisible() {
  for (const auto& ball : slickballs) ball->hideBallBtn();
}
