#pragma once
// The pieces of the world map's art that the "worldMap" painter hands on
// (see world_map_painter.cpp for their parameters).

#include <cairo.h>

#include "tools/art/params.h"

namespace art::world_map_art {

void paintNode(cairo_t* cr, double width, double height, const Params& params);
void paintMarker(cairo_t* cr, double width, double height, const Params& params);
void paintBox(cairo_t* cr, double width, double height, const Params& params);
void paintDiamondBadge(cairo_t* cr, double width, double height, const Params& params);
void paintScenery(cairo_t* cr, double width, double height, const Params& params);

}  // namespace art::world_map_art
