#pragma once
// The world map: the hub of the game. A wide painted map scrolls sideways
// under a fixed frame; on it stand the 43 level nodes along the road (lit by
// their stars, black until reached, locked until enough stars are
// collected), the gift boxes, animated scenery and a marker on the furthest
// level reached. The frame shows the hearts with their regeneration
// countdown and the diamonds, with buttons to the shop, achievements, pets
// and back to the title screen.
//
// The map is rebuilt from the profile every time it is entered; only the
// scroll position survives between visits (for the life of the process).
// Building it also reloads the nine tables the rest of the game reads.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/armature.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/widget.h"
#include "game/ui/base_layer.h"
#include "game/ui/base_mask_layer.h"
#include "game/ui/my_control_button.h"
#include "game/ui/my_scroll_view.h"
#include "game/ui/my_scroll_view_delegate.h"

class CharacterSence : public BaseLayer, public MyScrollViewDelegate {
 public:
  enum class NodeState { Unreached, Locked, Open, Flawless };
  // Box kinds of "config/levelReward.dat".
  static constexpr int kPetBox = -1;
  static constexpr int kStarBox = 0;
  static constexpr int kGoldBox = 1;
  static constexpr int kSilverBox = 2;

  static engine::Scene* scene();
  static CharacterSence* create() { return engine::makeAutoreleased<CharacterSence>(); }
  bool init() override;
  ~CharacterSence() override;

  // A position of the map painting (double scale, from the top) in the container.
  engine::Vec2 transformPos(float x, float y) const;

  void initLoginControl();
  void loadMapAnimation();
  void loadTileWidget();
  void loadLoveingHeartInfo();
  void loadGiftBoxInMap();
  void loadDailyReward();
  void loadCurLevelAnimation(engine::Node* button);

  bool boxCanOpen(int box);
  void openBoxPet(int box, bool isOpened);
  void showLockLevelLayer(int level, int need);
  void showLackOfTokenLayer();
  void updataDimaond();
  void boxOpemNotification(int index);

  void touchUpInsideAction(engine::PushButton* sender);
  void BoxtouchUpInsideAction(engine::PushButton* sender);
  void shopClick();
  void addClick();
  void achievementClick();
  void backClick();
  void petClick();

  // The hearts' regeneration countdown, every frame.
  void update(float dt) override;

  void scrollViewDidScroll(MyScrollView* view) override {}
  void scrollViewDidZoom(MyScrollView* view) override {}

  MyScrollView* getMapView() const { return mapView.get(); }
  engine::Node* getMapContainer() const { return mapView ? mapView->getContainer() : nullptr; }
  int getStarTotal() const { return starTotal; }
  int getFlawlessCount() const { return flawlessCount; }
  int getLockStarTotal() const { return lockStarTotal; }
  bool navigating() const { return isNavigating; }
  // "mm:ss", or empty while the hearts are full.
  const std::string& heartCountdown() const { return countdownText; }

  void writeState(engine::JsonWriter& out) const override;

 private:
  struct LevelNode {
    int level;
    int stars;
    NodeState state;
    engine::RefPtr<MyControlButton> button;
  };
  struct GiftBox {
    int index;
    int kind;
    int level;
    int required;
    bool canOpen;
    engine::RefPtr<engine::Armature> armature;
  };

  engine::Node* buildMapContainer();
  void buildMapView();
  void addLevelNodes();
  void addLevelNode(int level);
  NodeState stateOfLevel(int level, int stars);
  void openLevelPanel(int level, int taskStatus);
  // Adds a panel over the map above everything, on its mask.
  void showPanel(BaseMaskLayer* panel);
  void wireFrameButton(int tag, const char* picture, void (CharacterSence::*action)());
  void addGiftBox(int index);
  void listenForBackKey();
  void observeBoxOpening();
  // Plays the sound and sets the latch; false when a navigation already won.
  bool startNavigating();
  void showHearts(int count);
  void showCountdown(int remain);
  void showDiamonds(int count);
  const GiftBox* findBox(int index) const;
  int currentValueForKind(int kind);
  void openBoxPanel(const GiftBox& box);
  void writeNodes(engine::JsonWriter& out) const;
  void writeBoxes(engine::JsonWriter& out) const;

  engine::RefPtr<MyScrollView> mapView;
  engine::RefPtr<engine::Widget> frameRoot;
  engine::RefPtr<engine::Widget> heartAddButton;
  engine::RefPtr<engine::AtlasLabel> heartCountText;
  engine::RefPtr<engine::Widget> heartFullImage;
  engine::RefPtr<engine::AtlasLabel> heartSecondsText;
  engine::RefPtr<engine::AtlasLabel> heartMinutesText;
  engine::RefPtr<engine::AtlasLabel> diamondText;
  int lockStarTotal = 0;
  std::vector<int> lockNeeds;
  std::vector<int> lockLevels;
  bool isNavigating = false;
  std::vector<engine::RefPtr<engine::Armature>> sceneryAnimations;
  int starTotal = 0;
  int flawlessCount = 0;
  int currentBox = -1;

  int furthestLevel = 0;
  std::vector<LevelNode> nodes;
  std::vector<GiftBox> boxes;
  engine::RefPtr<engine::KeyListener> keyListener;
  // What the frame shows, so the labels change only when a value does.
  int shownHearts = -1;
  int shownRemain = -1;
  int shownDiamonds = -1;
  std::string countdownText;
};
