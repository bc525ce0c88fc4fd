// The world map's art, one painter with a "piece":
//   picture  one of the five map pictures ("part" 1 to 5): the whole map is
//            drawn shifted, so the pictures join without a seam
//   node     a level node ("look" blue, red, gold or black; "boss" 0/1;
//            "stars" 0-3)
//   marker   the furthest-level marker ("part" arrow or ring)
//   box      a gift box ("kind" pet, gold or silver; "part" body, lid or glow)
//   badge    the diamond counter's badge
//   scenery  a piece of a scenery animation (world_map_scenery.cpp)
// The map is a reef that changes along the road: the street, snow, base and
// lab settings in that order, the road running through every level node.

#include <cmath>
#include <cstdint>

#include "game/ui/world_map_layout.h"
#include "tools/art/painters.h"
#include "tools/art/world_map_art.h"

namespace art {

namespace {

constexpr double kMapWidth = world_map::kPictureWidth * world_map::kPictureCount;
constexpr double kMapHeight = world_map::kPictureHeight;

// The four settings, with where each is at its purest along the map.
struct Setting {
  double x;
  Color water;
  Color ground;
};
const Setting kSettings[] = {
    {0, hexColor(0x3fb8c9), hexColor(0xe8c98a)},     // street
    {1400, hexColor(0x3fb8c9), hexColor(0xe8c98a)},  //
    {2000, hexColor(0x8fd3ee), hexColor(0xf2f8fc)},  // snow
    {2500, hexColor(0x4a88a6), hexColor(0xa7b7c0)},  // base
    {3300, hexColor(0x4a88a6), hexColor(0xa7b7c0)},  //
    {3700, hexColor(0x4d3f9a), hexColor(0x8c7fc6)},  // lab
    {kMapWidth, hexColor(0x4d3f9a), hexColor(0x8c7fc6)},
};

// Deterministic scatter: the same map every build.
struct Scatter {
  uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
};

int settingAt(double x) {
  if (x < 1700) return 0;
  if (x < 2470) return 1;
  if (x < 3460) return 2;
  return 3;
}

void fillAcross(cairo_t* cr, bool ground) {
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, kMapWidth, 0);
  for (const Setting& s : kSettings) {
    Color c = ground ? s.ground : s.water;
    cairo_pattern_add_color_stop_rgba(across, s.x / kMapWidth, c.r, c.g, c.b, 1);
  }
  cairo_set_source(cr, across);
  cairo_fill(cr);
  cairo_pattern_destroy(across);
}

void paintWater(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kMapWidth, kMapHeight);
  fillAcross(cr, false);
  // Light falls from the surface; the deep water darkens.
  cairo_pattern_t* depth = cairo_pattern_create_linear(0, 0, 0, kMapHeight);
  cairo_pattern_add_color_stop_rgba(depth, 0, 1, 1, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(depth, 0.45, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(depth, 1, 0.02, 0.05, 0.15, 0.35);
  cairo_rectangle(cr, 0, 0, kMapWidth, kMapHeight);
  cairo_set_source(cr, depth);
  cairo_fill(cr);
  cairo_pattern_destroy(depth);
  // Sun shafts.
  for (int i = 0; i < 24; ++i) {
    double x = i * 210 + 60;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 70, 0);
    cairo_line_to(cr, x + 230, kMapHeight * 0.7);
    cairo_line_to(cr, x + 130, kMapHeight * 0.7);
    cairo_close_path(cr);
    setColor(cr, Color{1, 1, 1, 0.05});
    cairo_fill(cr);
  }
}

// The sea floor: a gentle dune line along the bottom and a bank under the road.
void paintGround(cairo_t* cr) {
  cairo_move_to(cr, 0, kMapHeight);
  for (double x = 0; x <= kMapWidth; x += 40) {
    cairo_line_to(cr, x, 600 + 34 * std::sin(x / 170) + 18 * std::sin(x / 63));
  }
  cairo_line_to(cr, kMapWidth, kMapHeight);
  cairo_close_path(cr);
  fillAcross(cr, true);
  for (const world_map::MapPoint& p : world_map::kNodePositions) {
    ellipsePath(cr, p.x, p.y + 8, 120, 70);
    setColor(cr, Color{1, 1, 1, 0.09});
    cairo_fill(cr);
  }
}

void seaweed(cairo_t* cr, double x, double y, double height, Color c) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - 20, y - height * 0.3, x + 20, y - height * 0.6, x, y - height);
  cairo_set_line_width(cr, 12);
  setColor(cr, kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 7);
  setColor(cr, c);
  cairo_stroke(cr);
}

void crystal(cairo_t* cr, double x, double y, double size, Color c) {
  drawGlow(cr, x, y - size * 0.6, size * 1.4, c.withAlpha(0.35));
  cairo_move_to(cr, x, y - size * 1.6);
  cairo_line_to(cr, x + size * 0.45, y - size * 0.5);
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x - size * 0.45, y - size * 0.5);
  cairo_close_path(cr);
  paintBody(cr, c, y - size * 1.6, y, 4);
}

void plate(cairo_t* cr, double x, double y, double size) {
  roundedRectPath(cr, x - size, y - size * 0.5, size * 2, size, 6);
  paintBody(cr, hexColor(0x7d8e99), y - size * 0.5, y + size * 0.5, 4);
  for (double dx : {-0.7, 0.7}) {
    ellipsePath(cr, x + dx * size, y, 4, 4);
    fillFlat(cr, hexColor(0x4e5b64));
    cairo_new_path(cr);
  }
}

void floe(cairo_t* cr, double x, double y, double size) {
  blobPath(cr, x, y, size, 7, 0.12, x);
  paintBody(cr, hexColor(0xf4fbff), y - size, y + size, 4);
}

void rock(cairo_t* cr, double x, double y, double size, Color c) {
  blobPath(cr, x, y - size * 0.4, size, 6, 0.15, y);
  paintBody(cr, c, y - size * 1.4, y + size * 0.6, 4);
}

// Something of the setting on the floor or drifting in the water.
void paintDecoration(cairo_t* cr, double x, double y, double size, double pick) {
  switch (settingAt(x)) {
    case 0:
      if (pick < 0.6) seaweed(cr, x, y, size * 3, pick < 0.3 ? hexColor(0x4fbf6a) : hexColor(0x2f9f7a));
      else rock(cr, x, y, size, hexColor(0xc7a27a));
      break;
    case 1:
      floe(cr, x, y, size);
      break;
    case 2:
      if (pick < 0.5) plate(cr, x, y, size);
      else rock(cr, x, y, size, hexColor(0x6f7f8a));
      break;
    default:
      crystal(cr, x, y, size, pick < 0.5 ? hexColor(0x7ff0ff) : hexColor(0xff8ff2));
      break;
  }
}

bool nearTheRoad(double x, double y) {
  for (const world_map::MapPoint& p : world_map::kNodePositions) {
    if (std::hypot(p.x - x, p.y - y) < 95) return true;
  }
  return false;
}

void paintDecorations(cairo_t* cr) {
  Scatter scatter{20240611u};
  for (int i = 0; i < 260; ++i) {
    double x = scatter.next() * kMapWidth;
    double y = 150 + scatter.next() * 560;
    double size = 16 + scatter.next() * 22;
    double pick = scatter.next();
    if (!nearTheRoad(x, y)) paintDecoration(cr, x, y, size, pick);
  }
  for (int i = 0; i < 90; ++i) {
    double x = scatter.next() * kMapWidth, y = scatter.next() * 500, r = 4 + scatter.next() * 8;
    drawBubble(cr, x, y, r, 0.7);
  }
}

// The road from the left edge through every node to the building site past the last.
void roadPath(cairo_t* cr) {
  const auto& nodes = world_map::kNodePositions;
  cairo_move_to(cr, 380, 660);
  cairo_line_to(cr, nodes[0].x, nodes[0].y);
  for (size_t i = 1; i < nodes.size(); ++i) {
    const auto& a = nodes[i - 1];
    const auto& b = nodes[i];
    double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    cairo_curve_to(cr, a.x + (mx - a.x) * 0.8, a.y, mx, my, mx, my);
    cairo_curve_to(cr, mx, my, b.x - (b.x - mx) * 0.8, b.y, b.x, b.y);
  }
  cairo_curve_to(cr, 4470, 470, 4520, 400, 4580, 400);
}

void paintRoad(cairo_t* cr) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  roadPath(cr);
  cairo_set_line_width(cr, 44);
  setColor(cr, kOutline);
  cairo_stroke(cr);
  roadPath(cr);
  cairo_set_line_width(cr, 36);
  setColor(cr, hexColor(0xf5dfa6));
  cairo_stroke(cr);
  roadPath(cr);
  const double dashes[] = {14, 18};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_width(cr, 5);
  setColor(cr, Color{1, 1, 1, 0.75});
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void paintMapPicture(cairo_t* cr, double width, double height, const Params& params) {
  int part = params.integer("part", 0);
  if (part < 1 || part > world_map::kPictureCount) throw ArtError("world map picture part must be 1 to 5");
  cairo_scale(cr, width / world_map::kPictureWidth, height / kMapHeight);
  cairo_translate(cr, -(part - 1) * world_map::kPictureWidth, 0);
  paintWater(cr);
  paintGround(cr);
  paintDecorations(cr);
  paintRoad(cr);
}

}  // namespace

void paintWorldMap(cairo_t* cr, double width, double height, const Params& params) {
  std::string piece = params.requiredText("piece");
  if (piece == "picture") return paintMapPicture(cr, width, height, params);
  if (piece == "node") return world_map_art::paintNode(cr, width, height, params);
  if (piece == "marker") return world_map_art::paintMarker(cr, width, height, params);
  if (piece == "box") return world_map_art::paintBox(cr, width, height, params);
  if (piece == "badge") return world_map_art::paintDiamondBadge(cr, width, height, params);
  if (piece == "scenery") return world_map_art::paintScenery(cr, width, height, params);
  throw ArtError("unknown world map piece \"" + piece + "\"");
}

}  // namespace art
