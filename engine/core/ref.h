#pragma once
// Intrusive reference counting. Objects start with one reference owned by
// whoever created them; create() helpers hand that reference to the
// autorelease pool, which drops it at the end of the frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++refCount_; }
  void release();
  Ref* autorelease();
  uint32_t referenceCount() const { return refCount_; }

  Ref() = default;

  // Shared with every WeakPtr to this object; it turns false when the
  // object is destroyed. Made on the first request.
  const std::shared_ptr<bool>& lifeFlag();

 private:
  uint32_t refCount_ = 1;
  std::shared_ptr<bool> alive_;
};

// The pool of objects whose creation reference is dropped when the frame ends.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object) { objects_.push_back(object); }
  // Releases every pooled object once. Objects added while draining are kept
  // for the next drain.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> spare_;  // empty, kept for its room
};

// Builds T, runs its init(args...) and returns it autoreleased, or null when
// init fails. This is what every class's static create() forwards to.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// A strong reference held by a member or container.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }
  void reset() { *this = RefPtr(); }

 private:
  T* p_ = nullptr;
};

// A reference that does not keep its object alive and reads as null once
// the object is destroyed, so it can be held where a plain pointer could
// outlive what it points at.
template <typename T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(T* p) : p_(p) { if (p_) alive_ = p_->lifeFlag(); }  // NOLINT: implicit on purpose
  T* get() const { return alive_ && *alive_ ? p_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // The address first: only a match needs to read the life flag, so a
  // search of a list of these touches only the list.
  bool operator==(const T* o) const {
    if (p_ != o) return o == nullptr && get() == nullptr;
    return get() == o;
  }
  void reset() { *this = WeakPtr(); }

 private:
  T* p_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
