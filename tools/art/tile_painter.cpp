// Map tiles, 80 pixels to the cell. "tile" paints one tile named by "name";
// "tileset" paints the whole tileset picture from "tiles", a space-separated
// list of tile names in tile-id order, "columns" to a row. Tiles:
//   path, path_worn                       cobbled road, seamless edge to edge
//   blocked_rocks, blocked_kelp, blocked_coral   areas where nothing is built
//   crate, barrel, rock, coral            one-cell obstacles
//   crate_wide, rock_tall, coral_big, chest_big  obstacles of 2x1, 1x2, 2x2
//     cells, one tile per cell written name:column:row (crate_wide:1:0)

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCell = 80;

void drawPath(cairo_t* cr, bool worn) {
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  setColor(cr, worn ? hexColor(0xb59a7a) : hexColor(0xa98d6e));
  cairo_fill(cr);
  const double stones[][4] = {{4, 4, 34, 34}, {42, 4, 34, 34}, {4, 42, 34, 34}, {42, 42, 34, 34}};
  for (int i = 0; i < 4; ++i) {
    const double* s = stones[i];
    double inset = worn && i % 3 == 0 ? 3 : 0;
    roundedRectPath(cr, s[0] + inset, s[1] + inset, s[2] - 2 * inset, s[3] - 2 * inset, 9);
    fillLitFromAbove(cr, worn ? hexColor(0xe9d7b8) : hexColor(0xe0c9a4), s[1], s[1] + s[3]);
    setColor(cr, hexColor(0x7d6347));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void drawRockShape(cairo_t* cr, double w, double h, Color c) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.08, h * 0.9);
  cairo_line_to(cr, w * 0.12, h * 0.4);
  cairo_line_to(cr, w * 0.35, h * 0.12);
  cairo_line_to(cr, w * 0.7, h * 0.15);
  cairo_line_to(cr, w * 0.92, h * 0.45);
  cairo_line_to(cr, w * 0.9, h * 0.9);
  cairo_close_path(cr);
  paintBody(cr, c, h * 0.12, h * 0.9, 3);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.35, h * 0.12);
  cairo_line_to(cr, w * 0.45, h * 0.5);
  cairo_line_to(cr, w * 0.75, h * 0.6);
  setColor(cr, c.shade(-0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ellipsePath(cr, w * 0.3, h * 0.35, w * 0.08, h * 0.04);
  fillFlat(cr, Color{1, 1, 1, 0.4});
  cairo_new_path(cr);
}

void drawCrate(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, 6, 10, w - 12, h - 16, 5);
  paintBody(cr, hexColor(0xc98d4e), 10, h - 6, 3);
  for (double x = 6 + (w - 12) / 3; x < w - 8; x += (w - 12) / 3) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 12);
    cairo_line_to(cr, x, h - 8);
    setColor(cr, hexColor(0x8a5a2b));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 12);
  cairo_line_to(cr, w - 8, h - 8);
  cairo_move_to(cr, w - 8, 12);
  cairo_line_to(cr, 8, h - 8);
  setColor(cr, hexColor(0x7a4a22));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  roundedRectPath(cr, 6, 10, w - 12, h - 16, 5);
  strokeOutline(cr, 3);
}

void drawBarrel(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.25, h * 0.1);
  cairo_curve_to(cr, w * 0.12, h * 0.4, w * 0.12, h * 0.6, w * 0.25, h * 0.92);
  cairo_line_to(cr, w * 0.75, h * 0.92);
  cairo_curve_to(cr, w * 0.88, h * 0.6, w * 0.88, h * 0.4, w * 0.75, h * 0.1);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xb0673a), h * 0.1, h * 0.92, 3);
  for (double y : {0.28, 0.72}) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.17, h * y);
    cairo_line_to(cr, w * 0.83, h * y);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, hexColor(0x9aa6b8));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  }
}

void drawCoralClump(cairo_t* cr, double w, double h, Color c) {
  int branches = std::max(3, int(w / 16));
  for (int i = 0; i < branches; ++i) {
    double x = w * (0.15 + 0.7 * i / (branches - 1));
    double top = h * (0.15 + 0.2 * ((i * 7) % 3) / 2.0);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, h * 0.9);
    cairo_curve_to(cr, x, h * 0.7, x, h * 0.5, x, top);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, w * 0.1 + 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
    ellipsePath(cr, x, top, w * 0.07, w * 0.07);
    fillFlat(cr, c.shade(0.4));
    cairo_new_path(cr);
  }
}

void drawChest(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, w * 0.1, h * 0.4, w * 0.8, h * 0.5, 8);
  paintBody(cr, hexColor(0x9a5a2c), h * 0.4, h * 0.9, 3.5);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.1, h * 0.42);
  cairo_curve_to(cr, w * 0.1, h * 0.1, w * 0.9, h * 0.1, w * 0.9, h * 0.42);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xb06a34), h * 0.15, h * 0.42, 3.5);
  for (double x : {0.3, 0.7}) {
    roundedRectPath(cr, w * x - 6, h * 0.16, 12, h * 0.74, 3);
    paintBody(cr, hexColor(0xffd23c), h * 0.16, h * 0.9, 2.5);
  }
  roundedRectPath(cr, w / 2 - 10, h * 0.36, 20, 22, 4);
  paintBody(cr, hexColor(0xffd23c), h * 0.36, h * 0.36 + 22, 2.5);
  for (int i = 0; i < 4; ++i) drawSparkle(cr, w * (0.2 + i * 0.2), h * (0.14 + (i % 2) * 0.08), 6, hexColor(0xffe14d));
}

void drawKelp(cairo_t* cr) {
  drawRockShape(cr, kCell, kCell, hexColor(0x5c6f7d));
  for (int i = 0; i < 4; ++i) {
    double x = 14 + i * 17;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 78);
    cairo_curve_to(cr, x - 10, 55, x + 10, 30, x - 2, 6 + (i % 2) * 8);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 10);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, hexColor(0x3fa34d));
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
  }
}

// Blocked ground: a dark stony bed under the shape, so it never reads as sand.
void drawBlockedBed(cairo_t* cr) {
  roundedRectPath(cr, 2, 2, kCell - 4, kCell - 4, 12);
  fillFlat(cr, hexColor(0x4a4e63).withAlpha(0.85));
  setColor(cr, hexColor(0x2c2f40));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

struct Obstacle {
  int columns, rows;
  void (*draw)(cairo_t*, double w, double h);
};

const std::map<std::string, Obstacle>& obstacles() {
  static const std::map<std::string, Obstacle> all = {
      {"crate", {1, 1, drawCrate}},
      {"barrel", {1, 1, drawBarrel}},
      {"rock", {1, 1, [](cairo_t* cr, double w, double h) { drawRockShape(cr, w, h, hexColor(0x8c8f9e)); }}},
      {"coral", {1, 1, [](cairo_t* cr, double w, double h) { drawCoralClump(cr, w, h, hexColor(0xff7a8a)); }}},
      {"crate_wide", {2, 1, drawCrate}},
      {"rock_tall", {1, 2, [](cairo_t* cr, double w, double h) { drawRockShape(cr, w, h, hexColor(0x7d8495)); }}},
      {"coral_big", {2, 2, [](cairo_t* cr, double w, double h) { drawCoralClump(cr, w, h, hexColor(0xff9f43)); }}},
      {"chest_big", {2, 2, drawChest}},
  };
  return all;
}

// Draws one tile into the cell at the current origin.
void drawTile(cairo_t* cr, const std::string& spec) {
  std::string name = spec;
  int column = 0, row = 0;
  if (size_t colon = spec.find(':'); colon != std::string::npos) {
    name = spec.substr(0, colon);
    if (std::sscanf(spec.c_str() + colon, ":%d:%d", &column, &row) != 2) {
      throw ArtError("tile \"" + spec + "\" must be written name:column:row");
    }
  }
  if (name == "path" || name == "path_worn") return drawPath(cr, name == "path_worn");
  if (name == "blocked_rocks") {
    drawBlockedBed(cr);
    return drawRockShape(cr, kCell, kCell, hexColor(0x6b7080));
  }
  if (name == "blocked_kelp") {
    drawBlockedBed(cr);
    return drawKelp(cr);
  }
  if (name == "blocked_coral") {
    drawBlockedBed(cr);
    return drawCoralClump(cr, kCell, kCell, hexColor(0xd1495b));
  }
  auto it = obstacles().find(name);
  if (it == obstacles().end()) throw ArtError("unknown tile \"" + name + "\"");
  const Obstacle& o = it->second;
  if (column < 0 || row < 0 || column >= o.columns || row >= o.rows) {
    throw ArtError("tile \"" + spec + "\" lies outside its " + std::to_string(o.columns) + "x" +
                   std::to_string(o.rows) + " obstacle");
  }
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  cairo_clip(cr);
  cairo_translate(cr, -column * kCell, -row * kCell);
  o.draw(cr, o.columns * kCell, o.rows * kCell);
  cairo_restore(cr);
}

}  // namespace

void paintTile(cairo_t* cr, double width, double height, const Params& params) {
  cairo_scale(cr, width / kCell, height / kCell);
  drawTile(cr, params.requiredText("name"));
}

void paintTileset(cairo_t* cr, double width, double height, const Params& params) {
  std::istringstream list(params.requiredText("tiles"));
  int columns = params.integer("columns", 0);
  if (columns <= 0) throw ArtError("tileset needs \"columns\" above 0");
  std::vector<std::string> tiles;
  for (std::string name; list >> name;) tiles.push_back(name);
  int rows = (int(tiles.size()) + columns - 1) / columns;
  if (columns * kCell > width || rows * kCell > height) {
    throw ArtError("tileset of " + std::to_string(tiles.size()) + " tiles does not fit the picture");
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    cairo_save(cr);
    cairo_translate(cr, (i % columns) * kCell, (i / columns) * kCell);
    drawTile(cr, tiles[i]);
    cairo_restore(cr);
  }
}

}  // namespace art
