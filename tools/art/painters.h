#pragma once
// Painters draw one picture into a cairo context whose area is width x
// height texture pixels (double density: 80 pixels are one 40-point cell).
// Each family lives in its own file; recipes pick a painter by name.

#include <cairo.h>

#include <string>

#include "tools/art/params.h"

namespace art {

using Painter = void (*)(cairo_t* cr, double width, double height, const Params& params);

// Null when no painter has that name.
Painter findPainter(const std::string& name);

// The families (see each file for its parameters).
void paintPet(cairo_t* cr, double width, double height, const Params& params);
void paintMonster(cairo_t* cr, double width, double height, const Params& params);
void paintProjectile(cairo_t* cr, double width, double height, const Params& params);
void paintEffect(cairo_t* cr, double width, double height, const Params& params);
void paintImpact(cairo_t* cr, double width, double height, const Params& params);
void paintButton(cairo_t* cr, double width, double height, const Params& params);
void paintPanel(cairo_t* cr, double width, double height, const Params& params);
void paintDigit(cairo_t* cr, double width, double height, const Params& params);
void paintBackground(cairo_t* cr, double width, double height, const Params& params);
void paintTile(cairo_t* cr, double width, double height, const Params& params);
void paintTileset(cairo_t* cr, double width, double height, const Params& params);
void paintTitle(cairo_t* cr, double width, double height, const Params& params);
void paintGuardian(cairo_t* cr, double width, double height, const Params& params);
void paintBattleFx(cairo_t* cr, double width, double height, const Params& params);
void paintDialog(cairo_t* cr, double width, double height, const Params& params);
void paintShop(cairo_t* cr, double width, double height, const Params& params);
void paintReward(cairo_t* cr, double width, double height, const Params& params);
void paintDigitStrip(cairo_t* cr, double width, double height, const Params& params);
void paintHud(cairo_t* cr, double width, double height, const Params& params);
void paintPanelArt(cairo_t* cr, double width, double height, const Params& params);
void paintWorldMap(cairo_t* cr, double width, double height, const Params& params);
void paintGuide(cairo_t* cr, double width, double height, const Params& params);

}  // namespace art
