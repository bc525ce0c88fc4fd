#pragma once
// The notification centre: named broadcasts from one part of the game to
// whoever listens, without either side knowing the other.
//
// A post carries one optional reference-counted object. Text payloads (a box
// index, an achievement name) travel as a StringRef; post(name, text) wraps
// the text for the caller and StringRef::textOf reads it back.
//
// Observers hear a name in the order they started observing it. Delivery is
// safe against changes made by the observers themselves: an observer removed
// during a post is not called if its turn has not come yet, and an observer
// added during a post first hears the next one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

// A string as a reference-counted object, for payloads.
class StringRef : public Ref {
 public:
  static StringRef* create(std::string text) { return makeAutoreleased<StringRef>(std::move(text)); }
  bool init(std::string text) {
    text_ = std::move(text);
    return true;
  }
  const std::string& text() const { return text_; }
  // The text of a payload, or an empty string when it carries none.
  static std::string textOf(const Ref* payload);

 private:
  std::string text_;
};

class NotificationCenter {
 public:
  using Callback = std::function<void(Ref* object)>;

  static NotificationCenter& instance();

  // An observer (any address that identifies it, usually `this`) observes a
  // name once; adding it again for the same name is ignored.
  void addObserver(const void* observer, const std::string& name, Callback callback);
  void removeObserver(const void* observer, const std::string& name);
  void removeAllObservers(const void* observer);

  // The object is kept alive for the whole delivery.
  void post(const std::string& name, Ref* object = nullptr);
  void post(const std::string& name, const std::string& text);

 private:
  NotificationCenter() = default;

  struct Observer {
    const void* owner;
    std::string name;
    Callback callback;
    bool removed = false;
  };
  // Shared so that a delivery in progress keeps the observers it walks.
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
