#pragma once
// The named actions of layout files, played by name. The actions of a
// layout loaded from "UI/general.json" belong to the action file
// "general.json" (the layout's file name without its folder) and are played
// as, for example, play("general.json", "general_appear", done).
//
// Binding: the first play of an action after its file was loaded or
// released binds that action to the widgets of the most recently loaded
// layout of the file, and later plays keep animating those same widgets
// until the file is released (or those widgets are gone). A screen that
// builds a second copy of a layout releases the file first, so the copy's
// own widgets move.
//
// Each named action runs as engine actions on its widgets (one per
// animated widget), so the director steps it and it pauses with its nodes.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/layout_data.h"
#include "engine/core/ref.h"
#include "engine/ui/widget.h"

namespace engine {

class Action;

class UiActions {
 public:
  using Done = std::function<void()>;

  static UiActions& instance();
  // "UI/general.json" -> "general.json".
  static std::string actionFileOf(const std::string& layoutPath);

  // The layout loader calls this for every layout it builds.
  void registerLayout(const std::string& actionFile, std::shared_ptr<const LayoutData> layout, Widget* root);

  // Starts (or restarts from its beginning) a named action. `done` runs
  // once when a non-looping action reaches its end; never for a looping one
  // or one that is stopped. False, with one log line, when the file has no
  // such action or its widgets are gone.
  bool play(const std::string& actionFile, const std::string& name, Done done = nullptr);
  // Stops where it is; the widgets keep their current values.
  void stop(const std::string& actionFile, const std::string& name);
  bool isPlaying(const std::string& actionFile, const std::string& name) const;
  // Stops every action of the file (no completions run) and forgets their
  // bindings; the next play binds afresh.
  void releaseFile(const std::string& actionFile);
  // Forgets everything, layouts included.
  void releaseAll();

 private:
  // One named action bound to widgets.
  struct BoundAction {
    const LayoutActionData* data = nullptr;
    std::shared_ptr<const LayoutData> layout;  // keeps `data` alive
    WidgetHandle root;                         // runs the clock that ends the action
    std::vector<std::pair<WidgetHandle, RefPtr<Action>>> tracks;  // templates, cloned per play
    std::vector<RefPtr<Action>> running;       // this play's actions
  };
  struct FileEntry {
    std::shared_ptr<const LayoutData> layout;  // the most recently loaded
    WidgetHandle root;
    std::map<std::string, BoundAction> bound;
  };

  BoundAction* bind(const std::string& actionFile, const std::string& name);
  static void stopRunning(BoundAction& action);
  static bool isRunning(const BoundAction& action);

  std::map<std::string, FileEntry> files_;
};

}  // namespace engine
