/*
 * Turns a painter's name into its function through one fixed table, so a new painter can be found
 * only once it has an entry here.
 */
#include <map>

#include "tools/art/painters.h"

namespace art {

Painter findPainter(const std::string& name) {
  // Built on the first call and reused afterwards. Names must match exactly, including case, and
  // need not resemble the function: "hit" gives paintImpact.
  static const std::map<std::string, Painter> painters = {
      {"pet", paintPet},          {"monster", paintMonster}, {"projectile", paintProjectile},
      {"effect", paintEffect},    {"button", paintButton},   {"panel", paintPanel},
      {"digit", paintDigit},      {"background", paintBackground}, {"tile", paintTile},
      {"tileset", paintTileset},  {"title", paintTitle},     {"guardian", paintGuardian},
      {"fx", paintBattleFx},      {"dialog", paintDialog},
      {"hit", paintImpact},
      {"shop", paintShop},        {"reward", paintReward},   {"digits", paintDigitStrip},
      {"hud", paintHud},
      {"panelArt", paintPanelArt},
      {"worldMap", paintWorldMap},
      {"guide", paintGuide},
  };
  auto it = painters.find(name);
  return it == painters.end() ? nullptr : it->second;
}

}  // namespace art
