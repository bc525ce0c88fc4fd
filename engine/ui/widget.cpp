/*
 * Gives layout nodes their tap handling, descendant search and centred pictures. The press
 * listener is attached while the widget is in the running scene and calls back through the
 * PressTarget overrides, which update the highlight or run the tap callbacks. Pictures are tracked
 * in pictures_ so that each resize can centre them again.
 */
#include "engine/ui/widget.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

// Tests a child before going below it, and also searches through children that aren't widgets. The
// starting node itself is never tested.
template <typename Matches>
Widget* findInSubtree(Node& node, const Matches& matches) {
  for (Node* child : node.children()) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (widget && matches(*widget)) return widget;
    if (Widget* found = findInSubtree(*child, matches)) return found;
  }
  return nullptr;
}

}  // namespace

Widget::Widget() : press_(*this, *this) {}

bool Widget::init() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

Widget* Widget::findByTag(int tag) {
  return findInSubtree(*this, [tag](const Widget& w) { return w.tag() == tag; });
}

Widget* Widget::findByName(const std::string& name) {
  return findInSubtree(*this, [&name](const Widget& w) { return w.name() == name; });
}

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  lookChanged();
}

void Widget::onEnter() {
  Node::onEnter();
  press_.attach();
}

void Widget::onExit() {
  press_.detach();
  Node::onExit();
}

Sprite* Widget::makePicture(const std::string& name, ImageSource source) {
  if (name.empty()) return nullptr;
  return source == ImageSource::Frame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

void Widget::replacePicture(RefPtr<Sprite>& slot, Sprite* picture, int z) {
  if (slot) {
    slot->removeFromParent();
    // Must happen while slot still names the old sprite; otherwise that sprite would stay in
    // pictures_ and be moved at every resize.
    std::erase(pictures_, slot);
  }
  slot = picture;
  if (!picture) return;
  pictures_.push_back(slot);
  picture->setAnchorPoint({0.5f, 0.5f});
  picture->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
  addChild(picture, z);
}

void Widget::adoptSizeOf(const Sprite* picture) {
  if (picture && picture->contentSize().width > 0 && picture->contentSize().height > 0) {
    setContentSize(picture->contentSize());
  }
}

void Widget::setContentSize(Size size) {
  Node::setContentSize(size);
  for (auto& picture : pictures_) picture->setPosition(size.width * 0.5f, size.height * 0.5f);
}

// Bars and panels clip every frame: the corners go through one reused buffer.
void Widget::pushLocalClip(Renderer& renderer, const Transform& world, const Rect& local) {
  static std::vector<Vec2> corners(4);
  corners[0] = world.apply({local.minX(), local.minY()});
  corners[1] = world.apply({local.maxX(), local.minY()});
  corners[2] = world.apply({local.maxX(), local.maxY()});
  corners[3] = world.apply({local.minX(), local.maxY()});
  renderer.pushClip(corners);
}

void Widget::pressHighlightChanged(bool highlighted) {
  // Set before the hook so that an override of lookChanged reads the new state.
  highlighted_ = highlighted;
  lookChanged();
}

void Widget::pressReleased(bool inside) {
  if (!inside) return;
  // A callback may remove this widget (a dialog closing itself); keep it
  // alive until every callback has run.
  RefPtr<Widget> keepAlive(this);
  // Runs over a copy, so a callback may add others without disturbing the loop; those wait for the
  // next tap.
  std::vector<TapCallback> callbacks = tapCallbacks_;
  for (auto& callback : callbacks) callback(this);
}

// The weak token expires with the widget that owns it, so get() can tell the widget is gone
// without touching its memory. A null widget leaves the token empty, which also counts as expired.
WidgetHandle::WidgetHandle(Widget* widget) : widget_(widget) {
  if (widget) token_ = widget->lifeToken_;
}

}  // namespace engine
