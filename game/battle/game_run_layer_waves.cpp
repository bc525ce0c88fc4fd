// Waves: the spawn queue made from the level's wave description, spawning
// its head, the wave counter and the button that calls the next wave early.

#include "engine/ui/image_view.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/mob_manger.h"
#include "game/app/sound_ids.h"
#include "game/battle/game_run_layer.h"
#include "game/battle/monster_born.h"
#include "game/battle/ui_level_title.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/user_manger.h"
#include "game/ui/modal_layer.h"
#include "game/ui/touch_type.h"
#include "game/units/j_enity.h"
#include "game/units/monster_record.h"
#include "game/ui/guide_levels.h"
#include "game/ui/ui_guide_layer.h"

namespace {

// Lays the level's waves out as one flat queue, a record for each monster, and takes a monster off
// its head at every spawn. A wave has no object of its own: its edges are found by comparing the
// head's waveIndex, counted from 0, with currentWave, counted from 1. When a wave's last monster
// has left, the code prepares the next one with the call button or a UFO move, the last-wave
// banner and any lesson due. An early call only pushes spawnTimer forward and spawns nothing
// itself.
constexpr const char* kLastWaveLayout = "UI/last.json";
constexpr const char* kLastWaveActions = "last.json";
constexpr int kLastWavePicture = 1061;
constexpr float kLastWaveLinger = 0.1f;
constexpr int kCallWaveGuide = 3;
constexpr int kCallWaveGuideStep = 6;
constexpr int kPropGuidesPending = 80;

}  // namespace

void GameRunLayer::loadAllEnity() {
  ConfigRow waves = ConfigRow::find(levelConfig, currentLevel).rowAt(level_field::kWaves);
  for (int wave = 0; wave < waves.size(); ++wave) {
    ConfigRow groups = waves.rowAt(wave);
    for (int g = 0; g < groups.size(); ++g) {
      ConfigRow group = groups.rowAt(g);
      int id = group.intAt(wave_group_field::kMonsterId, 0);
      std::string name = getMonsertName(id);
      int count = group.intAt(wave_group_field::kCount, 0);
      for (int k = 0; k < count; ++k) {
        monsterBorn* record = monsterBorn::create();
        record->monsterName = name;
        // Only the first monster of a group carries the wait. A group of 3 with wait 5 and
        // interval 1 gets waits of 5, 0 and 0, each with interval 1.
        record->wait = k == 0 ? static_cast<float>(group.numberAt(wave_group_field::kWait)) : 0;
        record->waveIndex = wave;
        record->monsterId = id;
        record->hpFactor = static_cast<float>(group.numberAt(wave_group_field::kHpFactor, 10000));
        record->door = group.intAt(wave_group_field::kDoor, 1);
        record->interval = static_cast<float>(group.numberAt(wave_group_field::kInterval));
        // The queue must stay in wave order, since loadSpirte takes a change of waveIndex at the
        // head for the start of a new wave.
        spawnQueue.push_back(record);
      }
    }
  }
}

std::string GameRunLayer::getMonsertName(int id) {
  return ConfigRow::find(monsterConfig, id).stringAt(monster_field::kFrames, "");
}

void GameRunLayer::updateWave() { levelTitle->updateMonsters(currentWave, totalWaves); }

// Spawns exactly one monster and must not be called with an empty queue, as the head is read
// unchecked.
void GameRunLayer::loadSpirte(float dt) {
  AudioManger::ShareAudioManger()->playEffect(sound_id::kSpawn);
  // Held by a RefPtr so that the record outlives its removal from the queue.
  engine::RefPtr<monsterBorn> head = spawnQueue.front();

  // True for the first monster of a wave: the counter moves on and the offer to call this wave
  // early is withdrawn.
  if (head->waveIndex + 1 != currentWave) {
    currentWave = head->waveIndex + 1;
    callWaveButton->setVisible(false);
    head->wait = 0;
    updateWave();
    if (currentWave == totalWaves - 1) MobManger::saveTwitterGameScreenshot();
  }

  JEnity* monster = JEnity::create(head->monsterName);
  // On a UFO level the door written in the record is ignored and monsters come in under the UFO.
  int door = ufoKind != 0 ? ufoDoor : head->door;
  spawnPoint = doorCentre(door);
  monster->sprite->setPosition(spawnPoint);

  ConfigRow record = ConfigRow::find(monsterConfig, head->monsterId);
  applyMonsterRecord(*monster, record);
  // The factor is out of 10000: 200 hit points with a factor of 15000 become 300.
  monster->initHp(static_cast<int>(static_cast<float>(record.intAt(monster_field::kHitPoints, 0)) * head->hpFactor / 10000));

  monster->setMoveDirection(doorDirection(door));
  monster->doActive();
  enterMonster(monster);

  spawnQueue.erase(spawnQueue.begin());

  // What follows runs once per wave, after its last monster, and only if another wave is waiting.
  // Later steps may therefore rely on a head in the queue.
  if (spawnQueue.empty() || spawnQueue.front()->waveIndex + 1 == currentWave) return;
  const engine::RefPtr<monsterBorn>& next = spawnQueue.front();
  if (ufoKind != 0 && checkUFOSkill(next->waveIndex)) {
    // The UFO shows the call-wave button again once it has landed.
    moveUFO();
  } else {
    showCallWaveButtonForNextWave();
  }
  // With 10 waves the banner comes after the last monster of wave 9, ahead of the final wave.
  if (currentWave == totalWaves - 1) showLastWaveBanner();
  if (currentWave == 1 && guideStep == kCallWaveGuideStep) {
    // Takes its rectangle from the button, so it must follow the placing of the button above.
    loadBornEnityNow();
    levelTitle->gamePause(nullptr, kTouchEnded);
    inputBlocked = true;
    scheduleOnce([this](float) { doTeachGuide(0); }, 0.5f, "doTeachGuide");
  }
  if (guideStep == kPropGuidesPending) {
    // Without a lesson for this level and wave, guideStep stays pending and later waves ask again.
    if (const PropLesson* lesson = propLessonAt(currentLevel, currentWave)) {
      guideStep = lesson->card;
      doTeachGuide(0);
      levelTitle->gamePause(nullptr, kTouchEnded);
      inputBlocked = true;
    }
  }
}

void GameRunLayer::showCallWaveButtonForNextWave() {
  // Boss levels have no early call; UFO levels do.
  callWaveButton->setVisible(bossTime == -1 || ufoKind != 0);
  // The wait for the next wave starts over here, together with the ring that shows it.
  spawnTimer = 0;
  callWaveProgress->setPercentage(0);
  int door = ufoKind != 0 ? ufoDoor : spawnQueue.front()->door;
  callWaveButton->setAnchorPoint({0.5f, 0.5f});
  callWaveButton->setPosition(doorCentre(door));
}

void GameRunLayer::showLastWaveBanner() {
  // A banner still on screen is not loaded twice, though the sound plays on each call, even if the
  // layout could not be loaded.
  if (!lastWaveBanner) {
    engine::Widget* banner = modal::loadLayoutInto(*levelTitle, kLastWaveLayout);
    if (banner) {
      if (auto* picture = dynamic_cast<engine::ImageView*>(banner->findByTag(kLastWavePicture))) {
        picture->loadTexture(LanguageManger::getInstance()->getImageString("UI/UI/last/lastwave.png"));
      }
      banner->setPosition(modal::designAreaOffset());
      engine::UiActions::instance().play(kLastWaveActions, "last", [this] {
        engine::UiActions::instance().stop(kLastWaveActions, "last");
        // The banner is removed a moment later and not from inside the callback of its own
        // animation.
        scheduleOnce([this](float dt) { delayRemoveLastWave(dt); }, kLastWaveLinger, "delayRemoveLastWave");
      });
    }
    lastWaveBanner = banner;
  }
  AudioManger::ShareAudioManger()->playEffect(sound_id::kLastWave);
}

void GameRunLayer::delayRemoveLastWave(float dt) {
  engine::UiActions::instance().releaseFile(kLastWaveActions);
  if (lastWaveBanner) lastWaveBanner->removeFromParent();
  // Cleared so that showLastWaveBanner can load a new one.
  lastWaveBanner = nullptr;
}

void GameRunLayer::speedUPMonsterBorn(engine::PushButton* sender) {
  if (UserManger::shareUserManger()->isNeedShowGuide(kCallWaveGuide) && currentLevel <= 2) return;
  if (bossTime != -1) return;
  MobManger::doFirstAheadMonster();
  earlyCalls += 1;
  // Must come before spawnTimer is overwritten: a wait of 20 with 5 gone passes on 15, while
  // afterwards it would be -79.
  if (!spawnQueue.empty()) levelTitle->economyClickUpdate(spawnQueue.front()->wait - spawnTimer);
  // The next frame ends the wait.
  spawnTimer = 99;
  callWaveButton->setVisible(false);
  AudioManger::ShareAudioManger()->playEffect(sound_id::kCallWave);
  // Undoes the pause and input block that loadSpirte set for this lesson, then records the lesson
  // as no longer needed.
  if (guideStep == kCallWaveGuideStep) {
    levelTitle->paused = false;
    inputBlocked = false;
    endGuideHighlight();
    UserManger::shareUserManger()->setNeedShowGuide(kCallWaveGuide, false);
  }
}

void GameRunLayer::loadBornEnityNow() {
  engine::Vec2 centre = callWaveButton->position();
  engine::Size size = callWaveButton->contentSize();
  // The button's position is its centre because showCallWaveButtonForNextWave anchors it at (0.5,
  // 0.5). Once guideActive is set, onTouchEnded drops field taps outside this rectangle.
  guideRect = {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
  UIGuideLayer::loadCircleGuide(this, guideRect);
  guideActive = true;
}
