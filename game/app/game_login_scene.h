#pragma once
// The title screen: the cover animation, seven breathing buttons round the
// edges, and a touch anywhere else to go on to the world map. The Back key
// asks whether to leave the game.

#include <string>

#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/armature.h"
#include "engine/ui/push_button.h"
#include "game/ui/base_layer.h"
#include "game/ui/dialog_delegate.h"

class GameLoginScene : public BaseLayer, public DialogDelegate {
 public:
  static constexpr const char* kCoverFile = "ccseffect/cover/cover.ExportJson";
  // Node names of the buttons, for finding them on screen.
  static constexpr const char* kMusicButton = "music";
  static constexpr const char* kHelpButton = "help";
  static constexpr const char* kFeedbackButton = "feedback";
  static constexpr const char* kAboutButton = "about";
  static constexpr const char* kShareButton = "share";
  static constexpr const char* kMoreGamesButton = "moreGames";
  static constexpr const char* kExitButton = "exit";

  static engine::Scene* scene();
  static GameLoginScene* create() { return engine::makeAutoreleased<GameLoginScene>(); }
  ~GameLoginScene() override;
  bool init() override;

  // The plain notice of every screen stays reachable beside the question.
  using BaseLayer::addDialogWithTypeAndContent;
  // Asks whether to leave the game, unless that question is already on
  // screen. The type is not used; style travels as the dialog's second code.
  void addDialogWithTypeAndContent(int type, int style, std::string text);
  void didDialogFinished(int dialogType, int contentId) override;
  void didDialogCancel(int dialogType, int contentId) override;

  bool isExitDialogShown() const { return exitDialogShown; }
  bool isLeaving() const { return leaving; }

  void writeState(engine::JsonWriter& out) const override;

 private:
  void addCover();
  void addButtons();
  engine::PushButton* addButton(const char* name, const std::string& picture, engine::Vec2 anchor,
                                engine::Vec2 position, void (GameLoginScene::*action)());
  void listenForBackKey();
  void listenForTouches();

  void toggleMusic();
  void openHelp();
  void openAbout();
  void showFeedback();
  void shareGame();
  void showMoreGames();
  void exitGame();
  void goToWorldMap();

  engine::Armature* cover = nullptr;
  engine::PushButton* musicButton = nullptr;
  engine::RefPtr<engine::TouchListener> touchListener;
  bool leaving = false;
  bool exitDialogShown = false;
};
