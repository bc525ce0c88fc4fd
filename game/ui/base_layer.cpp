/*
 * Puts notices on screen: the public call finds its host in the running scene, and both ways in
 * end in showNotice.
 */
#include "game/ui/base_layer.h"

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "game/ui/nor_dialog.h"

namespace {

// The screen currently shown: the first child of the running scene.
engine::Node* currentScreen() {
  engine::Scene* scene = engine::Director::instance().runningScene();
  if (!scene || scene->children().empty()) return nullptr;
  return scene->children().front();
}

}  // namespace

void BaseLayer::addDialogWithTypeAndContent(const std::string& text) {
  engine::Node* host = currentScreen();
  if (!host) {
    engine::logf("BaseLayer: no screen is running to show the notice \"%s\"", text.c_str());
    return;
  }
  showNotice(host, text);
}

// The mask and text are set before the dialog joins the host, and the appear animation starts
// last. If no dialog can be created, nothing is shown.
void BaseLayer::showNotice(engine::Node* host, const std::string& text) {
  NorDialog* dialog = NorDialog::create();
  if (!dialog) return;
  dialog->addMaskLayer(host);
  dialog->setDialogContent(text, 0, 0);
  host->addChild(dialog, kDialogZOrder);
  dialog->loadAppearAniton();
}
