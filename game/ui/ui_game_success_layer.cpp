/*
 * Serves two moments with one panel: the offer to play a level and the result after winning it,
 * told apart by beforeTheLevel. That flag must be set before loadTaskInfo(), which stores the
 * level and fills the task rows, and loadAppearAniton() comes after both. When the appear
 * animation ends, the offer opens its buttons at once, while the result first plays star
 * animations and lets the first star open them. Going back, continuing and playing all leave
 * through leaveThen(), which holds off further clicks with busy.
 */
#include "game/ui/ui_game_success_layer.h"

#include "engine/assets/armature_data.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_actions.h"
#include "game/app/audio_manger.h"
#include "game/app/game_loading_scence.h"
#include "game/app/mob_manger.h"
#include "game/app/my_jni_helper.h"
#include "game/app/sound_ids.h"
#include "game/data/config_documents.h"
#include "game/data/language_manger.h"
#include "game/data/table_fields.h"
#include "game/data/task_manger.h"
#include "game/data/user_manger.h"
#include "game/ui/panel_button.h"

namespace {

constexpr const char* kLayout = "UI/success.json";
constexpr const char* kActions = "success.json";
constexpr const char* kAppear = "success_appear";
constexpr const char* kDisappear = "success_disappear";
constexpr const char* kButtonOpen = "success_buttonopen";
constexpr const char* kButtonStandby = "success_buttonstandby";

// The kFirst tags each begin a run indexed by task or star, so the picture of task 2 is 554 + 2 =
// 556. The runs hold three tags: a fourth row would be 551 + 3 = 554, which is already the first
// picture.
enum Tag {
  kBackButton = 563,
  kContinueButton = 564,
  kPlayButton = 727,
  kPanel = 546,
  kTitle = 547,
  kSecondTitle = 728,
  kFirstRow = 551,
  kFirstPicture = 554,
  kFirstSecondPicture = 565,
  kFirstReward = 560,
  kFirstStar = 557,
};
// These tags skip 569, so they are listed instead of being counted up from a base. The list is
// indexed by task and must cover kTasksPerLevel.
constexpr int kDoneMarks[] = {568, 570, 571};
constexpr int kRootZ = 2;

constexpr const char* kStarAppearFile = "UI/successAnimation/success_starappear.ExportJson";
constexpr const char* kStarStandbyFile = "UI/successAnimation/success_starstandby.ExportJson";
constexpr const char* kLightFile = "ccseffect/success_light/success_light.ExportJson";
constexpr const char* kRainbowFile = "ccseffect/rainbow/rainbow.ExportJson";
constexpr const char* kStarAppear = "success_starappear";
constexpr const char* kStarStandby = "success_starstandby";
const engine::Vec2 kRainbowPlace{290, 200};

// Long enough only to move the opening of the buttons out of the current call and into a later
// scheduler tick.
constexpr float kButtonsDelay = 0.01f;
constexpr int kLastLevel = 42;

// init() loads from this list and the destructor unloads from it, so a file added here is handled
// at both ends.
const char* const kArmatureFiles[] = {kStarAppearFile, kStarStandbyFile, kLightFile, kRainbowFile};

std::string localised(const std::string& picture) { return LanguageManger::getInstance()->getImageString(picture); }

// Counts the set bits among the lowest three and ignores higher ones: 5, binary 101, gives 2
// stars.
int starsOf(int bits) { return (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1); }

PanelActions panelActions() { return PanelActions::ofLayout(kLayout, kAppear, "", kDisappear); }

}  // namespace

bool UIGameSuccessLayer::init() {
  engine::logLine("enter UIGameSuccessLayer init");
  if (!BaseMaskLayer::init()) return false;
  for (const char* file : kArmatureFiles) engine::ArmatureDataManager::instance().addArmatureFile(file);
  rootWidget = modal::loadLayoutInto(*this, kLayout);
  if (!rootWidget) return false;
  rootWidget->setLocalZOrder(kRootZ);
  panel = part(kPanel);
  auto button = [this](int tag, const char* picture, void (UIGameSuccessLayer::*handler)(engine::Ref*)) {
    return panel_button::wire(rootWidget, kLayout, tag, picture,
                              [this, handler](engine::Widget* sender) { (this->*handler)(sender); });
  };
  backButton = button(kBackButton, "UI/UI/success/success_back.png", &UIGameSuccessLayer::backClick);
  continueButton = button(kContinueButton, "UI/UI/success/success_continue.png", &UIGameSuccessLayer::continueClick);
  playButton = button(kPlayButton, "UI/UI/success/success_start.png", &UIGameSuccessLayer::playClick);
  if (auto* title = dynamic_cast<engine::ImageView*>(part(kTitle))) {
    title->loadTexture(localised("UI/UI/success/success_title.png"));
  }
  if (auto* title = dynamic_cast<engine::ImageView*>(part(kSecondTitle))) {
    title->loadTexture(localised("UI/UI/success/success_title2.png"));
  }
  swallowTouchesBehind(rootWidget);
  engine::logLine("exit UIGameSuccessLayer init");
  // The panel and the three buttons are used later without null tests, so init() fails if one is
  // missing. The title pictures are optional and are skipped instead.
  return panel && backButton && continueButton && playButton;
}

UIGameSuccessLayer::~UIGameSuccessLayer() {
  for (const char* file : kArmatureFiles) engine::ArmatureDataManager::instance().removeArmatureFile(file);
}

// Gives null for an unknown tag or before the layout is loaded, and logs it, so callers must test
// the result.
engine::Widget* UIGameSuccessLayer::part(int tag) const {
  engine::Widget* found = rootWidget ? rootWidget->findByTag(tag) : nullptr;
  if (!found) engine::logf("%s: no widget with tag %d", kLayout, tag);
  return found;
}

int UIGameSuccessLayer::storedStars() const {
  return starsOf(TaskManger::shareTaskManger()->getLevelTaskStatus(level));
}

// Shows stars from the left whichever tasks earned them: a count of 2 shows tags 557 and 558 and
// hides 559.
void UIGameSuccessLayer::showStarCount(int stars) {
  starsShown = stars;
  for (int k = 0; k < 3; ++k) {
    if (engine::Widget* star = part(kFirstStar + k)) star->setVisible(k < stars);
  }
}

// Rebuilds the task rows for a level. The rows are cleared first, so calling it again replaces
// them instead of adding more.
void UIGameSuccessLayer::loadTaskInfo(int level_) {
  level = level_;
  taskRows.clear();
  for (int i = 0; i < TaskManger::kTasksPerLevel; ++i) {
    task_row::Tags tags{kFirstRow + i, kFirstPicture + i, kFirstSecondPicture + i, kFirstReward + i};
    taskRows.push_back(task_row::fill(*rootWidget, kLayout, tags, i, task_row::taskRowOf(level, i)));
  }
  int bits = TaskManger::shareTaskManger()->getLevelTaskStatus(level);
  // Zero stars leaves the layout as drawn.
  if (beforeTheLevel && starsOf(bits) > 0) showStarCount(starsOf(bits));
  for (int i = 0; i < TaskManger::kTasksPerLevel; ++i) {
    if (engine::Widget* done = part(kDoneMarks[i])) {
      // Bit i belongs to task i, so the marks tell which tasks are done while the stars tell how
      // many. Status 4 marks only the third task but shows the first star.
      done->setVisible((bits & (1 << i)) != 0);
      done->setLocalZOrder(1);
    }
  }
}

void UIGameSuccessLayer::stopAllRunAnimation() {
  engine::UiActions& ui = engine::UiActions::instance();
  for (const char* name : {kAppear, kDisappear, kButtonOpen, kButtonStandby}) ui.stop(kActions, name);
}

void UIGameSuccessLayer::loadAppearAniton() {
  engine::Widget* secondTitle = part(kSecondTitle);
  if (beforeTheLevel) {
    if (secondTitle) secondTitle->setVisible(true);
    playButton->setVisible(true);
    // Before the level the rainbow depends on the player's record for it; after a win
    // showResultStars() decides by perfectRun.
    if (UserManger::shareUserManger()->is10heartLife(level)) showRainbow();
  } else {
    AudioManger::ShareAudioManger()->playBackgroudMusic(AudioManger::kWinMusic);
    if (secondTitle) secondTitle->setVisible(false);
    playButton->setVisible(false);
  }
  engine::logf("%s-----loadAppearAniton--------appear------------->", typeName().c_str());
  stopAllRunAnimation();
  engine::UiActions::instance().play(kActions, kAppear, [this] {
    stopAllRunAnimation();
    if (beforeTheLevel) {
      openButtons();
    } else {
      showResultStars();
    }
  });
}

void UIGameSuccessLayer::showRainbow() {
  // At most one rainbow is made for a panel, however often the animation is started.
  if (rainbow) return;
  bool base = LanguageManger::getInstance()->getLanguageType() == LanguageManger::kBaseLanguage;
  std::string appear = base ? "rainbow_appear" : "rainbow_appear_en";
  std::string standby = base ? "rainbow_standby" : "rainbow_standby_en";
  rainbow = engine::Armature::create("rainbow");
  rainbow->setPosition(kRainbowPlace);
  panel->addChild(rainbow, 0);
  if (engine::Widget* title = part(kTitle)) title->setLocalZOrder(1);
  // The standby name is captured by value because the callback fires after this method has
  // returned. It runs at each completed movement, first at the end of the appearance.
  rainbow->animation().setMovementEventCallback(
      [standby](engine::Armature* armature, int type, const std::string&) {
        if (type == engine::kMovementComplete) armature->animation().play(standby);
      });
  rainbow->animation().play(appear);
}

// Starts an appearing star for each one earned, all at the same time, each knowing its own index.
// The end of each is handled in starAppeared().
void UIGameSuccessLayer::showResultStars() {
  int stars = storedStars();
  for (int k = 0; k < stars; ++k) {
    engine::Widget* place = part(kFirstStar + k);
    engine::Armature* appear = engine::Armature::create(kStarAppear);
    if (place) appear->setPosition(place->position());
    panel->addChild(appear, 2);
    starAppears.push_back(appear);
    appear->animation().setMovementEventCallback(
        [this, k](engine::Armature* armature, int type, const std::string&) {
          if (type == engine::kMovementComplete) starAppeared(armature, k);
        });
    appear->animation().play(kStarAppear);
  }
  if (stars > 0) {
    AudioManger::ShareAudioManger()->playEffect(sound_id::kStars);
  } else {
    AudioManger::ShareAudioManger()->playEffect(sound_id::kNoStars);
    // With no stars there is no star callback to open the buttons, so the opening is scheduled
    // here or the player would be stuck on the panel.
    scheduleOnce([this](float) { openButtons(); }, kButtonsDelay, "openButtons");
  }
  light = engine::Armature::create("success_light");
  engine::Size size = panel->contentSize();
  light->setPosition(size.width / 2, size.height / 2);
  // Order -1 keeps the light behind the stars, which are added at 2.
  panel->addChild(light, -1);
  light->animation().play("Animation1");
  if (perfectRun) showRainbow();
  MobManger::showRestultAds();
  MyJniHelper::showGameGiftAds();
}

// Swaps a finished appearing star for a standby one in the same place. The position has to be read
// before the old armature is removed.
void UIGameSuccessLayer::starAppeared(engine::Armature* appear, int star) {
  engine::Armature* standby = engine::Armature::create(kStarStandby);
  standby->setPosition(appear->position());
  panel->addChild(standby, 2);
  starStandbys.push_back(standby);
  standby->animation().play(kStarStandby);
  // Taken off the list before it is removed, so that removeStarArmatures() does not later reach
  // for an armature that is gone.
  std::erase(starAppears, appear);
  // Removing the armature from inside its own callback is allowed.
  appear->removeFromParent();
  showStarCount(storedStars());
  // Only star 0 opens the buttons, so a result with three stars still opens them once.
  if (star == 0) scheduleOnce([this](float) { openButtons(); }, kButtonsDelay, "openButtons");
}

// The last step of both openings. Back works in either case, while play and continue are enabled
// one against the other, so the panel offers only the way forward that fits the moment.
void UIGameSuccessLayer::openButtons() {
  stopAllRunAnimation();
  engine::UiActions::instance().play(kActions, kButtonOpen,
                                     [] { engine::UiActions::instance().play(kActions, kButtonStandby); });
  backButton->setTouchEnabled(true);
  playButton->setTouchEnabled(beforeTheLevel);
  continueButton->setTouchEnabled(!beforeTheLevel);
}

// Clears both lists after removal, so a second call finds nothing to do.
void UIGameSuccessLayer::removeStarArmatures() {
  for (engine::Armature* star : starAppears) star->removeFromParent();
  for (engine::Armature* star : starStandbys) star->removeFromParent();
  starAppears.clear();
  starStandbys.clear();
}

// Takes the stars off, plays the disappear animation and then runs the given step. busy is set
// before the animation starts and cleared just before that step.
void UIGameSuccessLayer::leaveThen(std::function<void()> then) {
  removeStarArmatures();
  stopAllRunAnimation();
  busy = true;
  modal::disappearThen(panelActions(), [this, then = std::move(then)] {
    // The step may remove the panel from its parent or replace the whole scene, so a reference is
    // held until it returns.
    engine::RefPtr<UIGameSuccessLayer> keepAlive(this);
    busy = false;
    then();
  });
}

void UIGameSuccessLayer::backClick(engine::Ref* sender) {
  if (busy) return;
  // A win is recorded before leaving; backing out of the offer records nothing, since the level
  // was not played.
  if (!beforeTheLevel) UserManger::shareUserManger()->setPassLevel(level);
  leaveThen([this] {
    // The offer lies over a screen that is still there, so removing the panel is enough. After a
    // win the battle is finished and the world map has to be loaded.
    if (beforeTheLevel) {
      removeMaskLayer();
      removeFromParent();
      return;
    }
    engine::Director::instance().replaceScene(GameLoadingScence::scene(-1));
    AudioManger::ShareAudioManger()->playBackgroudMusic(AudioManger::kMainMusic);
  });
}

void UIGameSuccessLayer::continueClick(engine::Ref* sender) {
  if (busy || beforeTheLevel) return;
  // There is no next level to load. The message leaves busy unset, so the back button still works.
  if (level == kLastLevel) {
    addDialogWithTypeAndContent(LanguageManger::getInstance()->getString("pop_5"));
    return;
  }
  int next = level + 1;
  int needed = ConfigRow::find(levelConfig, next).intAt(level_field::kStarsNeeded, 0);
  // A level with no requirement, or none in the table, reads as 0 and is open. If 60 stars are
  // needed, 59 bring up the message and 60 pass.
  if (needed >= 1 && UserManger::shareUserManger()->getTotleStars() < needed) {
    addDialogWithTypeAndContent(LanguageManger::getInstance()->getString("pop_6"));
    return;
  }
  // Reached only when the next level may start, so a refused click changes no progress.
  UserManger::shareUserManger()->setPassLevel(level);
  leaveThen([next] { engine::Director::instance().replaceScene(GameLoadingScence::scene(next)); });
}

void UIGameSuccessLayer::playClick(engine::Ref* sender) {
  if (busy || !beforeTheLevel) return;
  // A press made by the game itself has no sender and stays silent.
  if (sender) AudioManger::ShareAudioManger()->playEffect(sound_id::kMenuOpen);
  int start = level;
  leaveThen([start] { engine::Director::instance().replaceScene(GameLoadingScence::scene(start)); });
}

void UIGameSuccessLayer::onExit() {
  BaseMaskLayer::onExit();
  // The animations are stopped before their file is released, so none is left running on data that
  // has been given up.
  stopAllRunAnimation();
  engine::UiActions::instance().releaseFile(kActions);
  MobManger::hideRestultAds();
}

void UIGameSuccessLayer::writeState(engine::JsonWriter& out) const {
  out.Key("panel"); out.String("success");
  out.Key("level"); out.Int(level);
  out.Key("beforeLevel"); out.Bool(beforeTheLevel);
  out.Key("stars"); out.Int(starsShown);
  out.Key("perfect"); out.Bool(perfectRun);
  out.Key("busy"); out.Bool(busy);
}
