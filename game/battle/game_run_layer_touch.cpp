// What a tap on the field means: a tower's menu, a target to mark, the
// goal, a gift ball, the path, a forbidden area, or an empty cell that
// opens the build menu.

#include "engine/actions/actions.h"
#include "game/app/audio_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/btn_upgrade.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/slickball.h"
#include "game/units/j_barrier.h"
#include "game/units/j_enity.h"
#include "game/units/j_tower.h"
#include "game/ui/ui_guide_layer.h"

namespace {

// Gives one finished tap to the first thing that claims it, in a fixed order that ends with an
// empty cell. Several of the tests also act: isTower, isBarrier, isMonster and isSlickBall select
// or press what they find, so calling one just to ask a question changes the battle. Three kinds
// of coordinates are in use: the screen point, the same point less mapOrigin, and the grid cell
// worked out from that. Barriers and monsters share a single marked target, so marking one clears
// the others.
constexpr int kColumns = 12, kRows = 8;
constexpr float kForbiddenFadeSeconds = 0.5f;
// The first tutorial's steps that point at a freshly opened tower menu.
constexpr int kGuideUpgradeStep = 3, kGuideCrazyStep = 4;
constexpr float kGuideUpgradeRise = 45, kGuideCrazyShift = 56;

// Assumes a sprite anchored at its centre and drawn at its content size; scaling is not taken into
// account.
bool spriteContains(const engine::Sprite* sprite, engine::Vec2 p) {
  engine::Vec2 centre = sprite->position();
  engine::Size size = sprite->contentSize();
  return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height).contains(p);
}

bool sameCell(engine::Vec2 a, engine::Vec2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void GameRunLayer::onTouchEnded(engine::Touch& touch) {
  const engine::Vec2 loc = touch.location;
  const engine::Vec2 rel = loc - mapOrigin;
  const engine::Vec2 cell = tilePosFromLocation(rel);
  auto* audio = AudioManger::ShareAudioManger();

  // While a guide is active, a tap outside its rectangle is dropped before it can close or select
  // anything.
  if (guideActive && !guideRect.contains(loc)) return;
  // isTower stands last so that it runs, and opens or closes a menu, only for a cell inside the
  // grid.
  if (cell.x < 0 || cell.x >= kColumns || cell.y < 0 || cell.y >= kRows || isTower(rel)) {
    setSlikcBallDisvisible();
    setCreatTowerDisvisible();
    return;
  }
  setSlikcBallDisvisible();
  // Reached only when no tower took the tap; isTower deals with the tower menus itself.
  destroyAllUpgrade();
  // The barrier is asked first, and if it takes the tap, monsters over the same cell are not
  // tried.
  if (isBarrier(cell) || isMonster(loc)) {
    audio->playEffect(sound_id::kTarget);
    hideMenus();
    return;
  }
  if (isMoqianqian(loc)) {
    costLife(0, true);
    hideMenus();
    return;
  }
  if (isSlickBall(rel)) {
    // hideMenus is not used here because it would call setSlikcBallDisvisible again, after the
    // ball has been pressed.
    setCreatTowerDisvisible();
    return;
  }
  if (isPath(cell)) {
    hideMenus();
    return;
  }
  if (isNone(loc)) {
    audio->playEffect(sound_id::kForbidden);
    hideMenus();
    return;
  }
  // The first tap inside a spotlight only takes the hand away; without a
  // hand the spotlight lets nothing be built.
  if (UIGuideLayer::hand) {
    UIGuideLayer::removeHand();
  } else if (UIGuideLayer::clipper) {
    return;
  }
  // A second tap on empty ground closes the menu it opened.
  if (buildCursor->isVisible()) {
    hideMenus();
    return;
  }
  // By now the cell is inside the grid and holds no tower, standing barrier, gift ball or path.
  openBuildMenu(cell);
}

void GameRunLayer::hideMenus() {
  setCreatTowerDisvisible();
  setSlikcBallDisvisible();
}

bool GameRunLayer::isTower(engine::Vec2 field) {
  const engine::Vec2 cell = tilePosFromLocation(field);
  for (const auto& tower : towers) {
    if (tower->removed || tower->sold) continue;
    // Tower positions are in screen coordinates while the argument already has mapOrigin taken
    // off, so it is subtracted here as well.
    if (!sameCell(tilePosFromLocation(tower->position() - mapOrigin), cell)) continue;
    if (tower->menuOpen) {
      tower->setSelected(false, this);
      return true;
    }
    // Comes before the selection so that it acts on menus already open and not on the new one.
    destroyAllUpgrade();
    tower->setSelected(true, this);
    highlightOpenedTowerMenu(tower.get());
    return true;
  }
  return false;
}

// Moves the spotlight to a button of the menu just opened, and from then on onTouchEnded accepts
// taps only there. At the upgrade step a tower at (200, 100) puts the centre at (200, 145); a 40
// by 40 button then gives a rectangle starting at (180, 125).
void GameRunLayer::highlightOpenedTowerMenu(JTower* tower) {
  engine::Vec2 p = tower->position();
  engine::Vec2 centre;
  if (guideStep == kGuideUpgradeStep) {
    centre = {p.x, p.y + kGuideUpgradeRise};
  } else if (guideStep == kGuideCrazyStep) {
    centre = {p.x + kGuideCrazyShift, p.y};
  } else {
    return;
  }
  engine::Size button = btnUpgrade::getSpriteByType(btnUpgrade::kUpgrade)->originalSize();
  guideRect = engine::Rect(centre.x - button.width / 2, centre.y - button.height / 2, button.width, button.height);
  UIGuideLayer::loadCircletoOhterPosGuide(this, guideRect);
  guideActive = true;
}

bool GameRunLayer::isBarrier(engine::Vec2 gridCell) {
  const int column = static_cast<int>(gridCell.x);
  // Touched cells count rows from the opposite end to the map: with 8 rows, y 0 is map row 7 and y
  // 7 is map row 0.
  const int mapRow = kRows - 1 - static_cast<int>(gridCell.y);
  for (const auto& barrier : barriers) {
    bool inside = column >= barrier->column && column < barrier->column + barrier->columns &&
                  mapRow >= barrier->mapRow && mapRow < barrier->mapRow + barrier->rows;
    if (!inside) continue;
    // A destroyed barrier lets the tap go on to the later tests.
    if (barrier->hp <= 0) return false;
    // A second tap removes the mark but still counts as handled, so no build menu opens.
    if (barrier->isSelected) {
      barrier->setSelected(false);
      return true;
    }
    for (const auto& other : barriers) other->setSelected(false);
    for (const auto& monster : monsters) {
      if (monster->isSelected && !monster->isDead) monster->setSelected(false);
    }
    barrier->setSelected(true);
    return true;
  }
  return false;
}

bool GameRunLayer::isMonster(engine::Vec2 screen) {
  for (const auto& monster : monsters) {
    // A monster flagged dead with hit points left loses its mark and cannot be tapped.
    if (monster->isDead && monster->hp > 0) {
      monster->setSelected(false);
      continue;
    }
    if (!spriteContains(monster->sprite.get(), screen)) continue;
    if (monster->isSelected) {
      monster->setSelected(false);
      return true;
    }
    for (const auto& other : monsters) {
      if (other->isSelected && !other->isDead) other->setSelected(false);
    }
    for (const auto& barrier : barriers) barrier->setSelected(false);
    // A monster whose hit points have run out still takes the tap and clears the other marks, but
    // is not marked itself.
    if (!monster->isDead && monster->hp > 0) monster->setSelected(true);
    return true;
  }
  return false;
}

bool GameRunLayer::isMoqianqian(engine::Vec2 screen) { return goalSprite && spriteContains(goalSprite.get(), screen); }

bool GameRunLayer::isSlickBall(engine::Vec2 field) {
  const engine::Vec2 cell = tilePosFromLocation(field);
  for (const auto& ball : slickballs) {
    if (!sameCell(tilePosFromLocation(ball->position() - mapOrigin), cell)) continue;
    ball->doballPress();
    return true;
  }
  return false;
}

bool GameRunLayer::isPath(engine::Vec2 gridCell) {
  engine::TileLayer* path = tileMap->layer("path");
  if (!path) return false;
  // Map rows are flipped as in isBarrier, but by the map's own height. A tile id of 0 means the
  // layer is empty there.
  int mapRow = static_cast<int>(tileMap->mapSize().height) - 1 - static_cast<int>(gridCell.y);
  return path->gidAt(static_cast<int>(gridCell.x), mapRow) != 0;
}

bool GameRunLayer::isNone(engine::Vec2 screen) {
  if (!tileMap->boundingBox().contains(screen)) return true;
  for (const engine::MapObject& object : tileMap->objects("logic")) {
    if (object.name != "none") continue;
    // The area is one unit wider and higher than the object. With the origin at x 10, an object at
    // 80 of width 40 covers 90 to 131, and the cross appears at 110.5, not under the finger.
    engine::Rect area(object.x + mapOrigin.x, object.y + mapOrigin.y, object.width + 1, object.height + 1);
    if (!area.contains(screen)) continue;
    forbidenAniamaton({area.midX(), area.midY()});
    return true;
  }
  return false;
}

void GameRunLayer::forbidenAniamaton(engine::Vec2 screen) {
  engine::Sprite* cross = engine::Sprite::createWithSpriteFrameName("forbidden.png");
  cross->setPosition(screen);
  gameLayer->addChild(cross, kZEffects);
  cross->runAction(engine::Sequence::create({engine::FadeOut::create(kForbiddenFadeSeconds), engine::RemoveSelf::create()}));
}
