/*
 * Delivers named posts to callbacks held in one list, in the order they were added. A post first
 * copies the matching entries and then calls them, so callbacks can change the list freely.
 * Removal erases an entry and also marks it, and the copy shares that mark.
 */
#include "engine/input/notification_center.h"

#include <algorithm>

namespace engine {

std::string StringRef::textOf(const Ref* payload) {
  const auto* text = dynamic_cast<const StringRef*>(payload);
  return text ? text->text() : std::string();
}

NotificationCenter& NotificationCenter::instance() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     Callback callback) {
  bool known = std::any_of(observers_.begin(), observers_.end(), [&](const auto& o) {
    return o->owner == observer && o->name == name;
  });
  // An empty callback is dropped here because calling an empty std::function throws.
  if (known || !callback) return;
  observers_.push_back(std::make_shared<Observer>(Observer{observer, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
  std::erase_if(observers_, [&](const auto& o) {
    if (o->owner != observer || o->name != name) return false;
    // A post under way still holds this entry, so erasing alone would not stop its call.
    o->removed = true;
    return true;
  });
}

void NotificationCenter::removeAllObservers(const void* observer) {
  std::erase_if(observers_, [&](const auto& o) {
    if (o->owner != observer) return false;
    o->removed = true;
    return true;
  });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
  RefPtr<Ref> keep(object);
  // Walking observers_ directly would break when a callback adds or removes an observer, since
  // that invalidates the iterators.
  std::vector<std::shared_ptr<Observer>> listening;
  for (const auto& o : observers_) {
    if (o->name == name) listening.push_back(o);
  }
  for (const auto& o : listening) {
    if (!o->removed) o->callback(object);
  }
}

void NotificationCenter::post(const std::string& name, const std::string& text) {
  post(name, StringRef::create(text));
}

}  // namespace engine
