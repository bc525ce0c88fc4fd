#pragma once
// Building blocks the small panels share: wiring a button,
// localised pictures, the message label under a panel's title, and the
// close sequence every panel button runs.

#include <functional>
#include <string>

#include "engine/render/label.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/ui/layout_widget.h"
#include "game/ui/base_mask_layer.h"

namespace panel_parts {

// A button that runs `onTap` when a touch ends on it, with touch on. Null
// (logged) when the layout lacks it.
engine::Button* wireButton(engine::Widget* root, int tag, const std::string& layout,
                           std::function<void()> onTap);

// Shows the current language's variant of `picture` (a file) in image `tag`.
void showLocalisedImage(engine::Widget* root, int tag, const std::string& layout, const std::string& picture);

// A panel's message: the text of `key` in the system font, white, centred,
// wrapped at `width`, hanging `dropFromTop` points below the top edge of
// `holder` at its horizontal centre. Null when there is no holder.
engine::Label* addMessage(engine::Widget* holder, const std::string& key, float width, float dropFromTop);

// The frame the level lock and hearts panels share: a layout with a frame
// panel, a close button, the "notice" title plaque and a holder for the
// message text.
struct NoticeFrame {
  const char* layout;
  int panelTag;
  int closeTag;
  int titleTag;
  int messageHolderTag;
  const char* messageKey;
  float messageDrop;  // below the holder's top edge
};

// Loads the layout into `layer` (its root into `root`), wires the close
// button to `onClose` and shows the title and the message. Returns the
// frame; null when the layout does not load.
engine::Widget* buildNoticeFrame(BaseMaskLayer& layer, const NoticeFrame& look, engine::Widget*& root,
                                 std::function<void()> onClose);

// The diamond and crazy-item pictures the reward panels show, as sprite
// frames: loads their sheet once.
constexpr const char* kDiamondPrizeFrame = "award_diamond.png";
constexpr const char* kCrazyPrizeFrame = "award_crazy.png";
void loadPrizePictures();

// At least two digits: 7 -> "07", 12 -> "12".
std::string twoDigits(int value);

// The close sequence of a panel button: ignored while `closing` is set;
// otherwise stops the panel's actions, plays its disappear action with the
// close effect, sets `closing`, and runs `done` when the action ends.
void closeOnce(BaseMaskLayer& panel, bool& closing, std::function<void()> done);
// closeOnce for a panel that just goes: when its disappear action ends it
// stops its actions, removes its mask and leaves its parent.
void closeAndRemove(BaseMaskLayer& panel, bool& closing);

}  // namespace panel_parts
