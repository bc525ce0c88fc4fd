#include "engine/ui/ui_actions.h"

#include <algorithm>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/ui/keyframe_action.h"

namespace engine {

namespace {

Widget* widgetOfTrack(Widget& root, const TrackData& track) {
  if (!track.name.empty()) return root.name() == track.name ? &root : root.findByName(track.name);
  return root.tag() == track.tag ? &root : root.findByTag(track.tag);
}

std::string describeTrack(const TrackData& track) {
  return track.name.empty() ? "tag " + std::to_string(track.tag) : "name '" + track.name + "'";
}

// Runs alongside the tracks, on the layout's root, and ends the action:
// for a non-looping action it fires the completion once its time is up;
// a looping action's clock only marks it as playing until it is stopped.
Action* makeClock(const LayoutActionData& data, UiActions::Done done) {
  if (data.loop) return KeyframeAction::create(TrackData{}, data.duration(), true);
  std::vector<FiniteTimeAction*> steps{DelayTime::create(data.duration())};
  if (done) steps.push_back(CallFunc::create(std::move(done)));
  return Sequence::create(steps);
}

}  // namespace

UiActions& UiActions::instance() {
  static UiActions actions;
  return actions;
}

std::string UiActions::actionFileOf(const std::string& layoutPath) {
  size_t slash = layoutPath.find_last_of('/');
  return slash == std::string::npos ? layoutPath : layoutPath.substr(slash + 1);
}

void UiActions::registerLayout(const std::string& actionFile, std::shared_ptr<const LayoutData> layout,
                               Widget* root) {
  FileEntry& entry = files_[actionFile];
  entry.layout = std::move(layout);
  entry.root = WidgetHandle(root);
}

UiActions::BoundAction* UiActions::bind(const std::string& actionFile, const std::string& name) {
  auto file = files_.find(actionFile);
  if (file == files_.end()) {
    logf("UI actions: no layout loaded for action file %s", actionFile.c_str());
    return nullptr;
  }
  FileEntry& entry = file->second;
  auto existing = entry.bound.find(name);
  if (existing != entry.bound.end() && existing->second.root.get()) return &existing->second;

  Widget* root = entry.root.get();
  const LayoutActionData* data = nullptr;
  for (const auto& action : entry.layout->actions) {
    if (action.name == name) data = &action;
  }
  if (!data) {
    logf("UI actions: %s has no action '%s'", actionFile.c_str(), name.c_str());
    return nullptr;
  }
  if (!root) {
    logf("UI actions: the layout of %s is gone; action '%s' not played", actionFile.c_str(), name.c_str());
    return nullptr;
  }
  BoundAction bound{data, entry.layout, WidgetHandle(root), {}, {}};
  for (const TrackData& track : data->tracks) {
    Widget* widget = widgetOfTrack(*root, track);
    if (!widget) {
      logf("UI actions: %s action '%s' animates no widget with %s", actionFile.c_str(), name.c_str(),
           describeTrack(track).c_str());
      continue;
    }
    bound.tracks.emplace_back(WidgetHandle(widget), KeyframeAction::create(track, data->duration(), data->loop));
  }
  if (existing != entry.bound.end()) stopRunning(existing->second);
  return &(entry.bound[name] = std::move(bound));
}

bool UiActions::play(const std::string& actionFile, const std::string& name, Done done) {
  BoundAction* action = bind(actionFile, name);
  if (!action) return false;
  stopRunning(*action);
  // Fresh copies for every play: a completion may restart the very action
  // that is finishing.
  for (auto& [handle, track] : action->tracks) {
    if (Widget* widget = handle.get()) action->running.emplace_back(widget->runAction(track->clone()));
  }
  // Started last, so on the final frame every track has reached its end
  // before the completion runs.
  action->running.emplace_back(action->root.get()->runAction(makeClock(*action->data, std::move(done))));
  return true;
}

void UiActions::stopRunning(BoundAction& action) {
  // Moved out first: stopping may run code that plays this action again.
  std::vector<RefPtr<Action>> running = std::move(action.running);
  action.running.clear();
  ActionManager& manager = Director::instance().actionManager();
  for (auto& a : running) {
    if (a->target()) manager.removeAction(a.get());
  }
}

bool UiActions::isRunning(const BoundAction& action) {
  // The clock is the last action started and the last to end.
  return !action.running.empty() && action.running.back()->target() != nullptr;
}

void UiActions::stop(const std::string& actionFile, const std::string& name) {
  auto file = files_.find(actionFile);
  if (file == files_.end()) return;
  auto bound = file->second.bound.find(name);
  if (bound != file->second.bound.end()) stopRunning(bound->second);
}

bool UiActions::isPlaying(const std::string& actionFile, const std::string& name) const {
  auto file = files_.find(actionFile);
  if (file == files_.end()) return false;
  auto bound = file->second.bound.find(name);
  return bound != file->second.bound.end() && isRunning(bound->second);
}

void UiActions::releaseFile(const std::string& actionFile) {
  auto file = files_.find(actionFile);
  if (file == files_.end()) return;
  // Detached first, so code run by a stop sees the file already released.
  std::map<std::string, BoundAction> bound = std::move(file->second.bound);
  file->second.bound.clear();
  for (auto& [name, action] : bound) stopRunning(action);
}

void UiActions::releaseAll() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : files_) names.push_back(name);
  for (const auto& name : names) releaseFile(name);
  files_.clear();
}

}  // namespace engine
