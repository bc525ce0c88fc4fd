/*
 * Turns parsed layout data into live widgets. Each node goes through makeWidget, which creates the
 * kind and loads its pictures, then applyCommon, which sets what all kinds share, and then its
 * children are built the same way and added. Loading from a path also registers the layout's
 * actions, once the whole tree stands.
 */
#include "engine/ui/layout_loader.h"

#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/ui_actions.h"

namespace engine {

namespace {

Widget* makePanel(const WidgetData& d) {
  Panel* panel = Panel::create();
  // The background may be stretched to a provisional size here; applyCommon's setContentSize
  // reaches Panel's override and stretches it again.
  panel->setBackgroundColor(d.backgroundColor);
  panel->setBackgroundImage(d.backgroundImage.name, d.backgroundImage.source);
  panel->setClippingEnabled(d.clipping);
  return panel;
}

Widget* makeButton(const WidgetData& d) {
  Button* button = Button::create();
  // Loaded one by one because each picture carries its own source, while loadTextures takes a
  // single source for all three.
  button->loadTextureNormal(d.normal.name, d.normal.source);
  button->loadTexturePressed(d.pressed.name, d.pressed.source);
  button->loadTextureDisabled(d.disabled.name, d.disabled.source);
  return button;
}

Widget* makeImage(const WidgetData& d) {
  ImageView* image = ImageView::create();
  image->loadTexture(d.image.name, d.image.source);
  return image;
}

Widget* makeNumberLabel(const WidgetData& d) {
  return AtlasLabel::create(d.text, d.charMap, d.itemWidth, d.itemHeight, d.startChar);
}

Widget* makeLoadingBar(const WidgetData& d) {
  LoadingBar* bar = LoadingBar::create();
  bar->loadTexture(d.image.name, d.image.source);
  bar->setPercent(d.percent);
  bar->setDirection(d.direction);
  return bar;
}

Widget* makeText(const WidgetData& d) {
  TextWidget* text = TextWidget::create(d.text, d.font, d.fontSize);
  text->setTextColor(d.color);
  return text;
}

Widget* makeWidget(const WidgetData& d) {
  switch (d.kind) {
    case WidgetKind::Panel: return makePanel(d);
    case WidgetKind::Button: return makeButton(d);
    case WidgetKind::Image: return makeImage(d);
    case WidgetKind::NumberLabel: return makeNumberLabel(d);
    case WidgetKind::LoadingBar: return makeLoadingBar(d);
    case WidgetKind::Text: return makeText(d);
  }
  // Reached only by a kind value outside the cases above; build then drops that widget.
  return nullptr;
}

// Must run after the pictures are loaded, since the size test looks at what they gave: a 120x40
// picture keeps its size even if the layout says 200x50.
void applyCommon(Widget& w, const WidgetData& d) {
  w.setTag(d.tag);
  w.setName(d.name);
  // A size the picture gave wins over the layout's; pictureless widgets
  // (panels, missing pictures) take the layout's.
  if (d.size && (w.contentSize().width <= 0 || w.contentSize().height <= 0)) w.setContentSize(*d.size);
  w.setAnchorPoint(d.anchor);
  w.setPosition(d.position);
  w.setVisible(d.visible);
  // Overrides the touch setting made at creation, so a button whose layout turns touch off does
  // not stay touchable.
  w.setTouchEnabled(d.touchEnabled);
  w.setScale(d.scaleX, d.scaleY);
  w.setRotation(d.rotation);
  w.setOpacity(d.opacity);
}

}  // namespace

// A widget that can't be made takes its whole subtree with it, as its children are never visited.
// Its parent skips it and goes on with the next child.
Widget* LayoutLoader::build(const WidgetData& data) {
  Widget* widget = makeWidget(data);
  if (!widget) return nullptr;
  applyCommon(*widget, data);
  for (const WidgetData& child : data.children) {
    if (Widget* built = build(child)) widget->addChild(built, child.z);
  }
  return widget;
}

Widget* LayoutLoader::load(const std::string& path) {
  std::shared_ptr<const LayoutData> layout = loadLayoutFile(path);
  if (!layout) return nullptr;
  Widget* root = build(layout->root);
  // Registered only when there is a root to bind to. The shared layout is passed along with the
  // widgets built from it.
  if (root) UiActions::instance().registerLayout(UiActions::actionFileOf(path), layout, root);
  return root;
}

}  // namespace engine
