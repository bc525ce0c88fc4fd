// Map tiles, 80 pixels to the cell. "tile" paints one tile named by "name";
// "tileset" paints the whole tileset picture from "tiles", a space-separated
// list of tile names in tile-id order, "columns" to a row. Tiles:
//   path:N     a piece of cobbled road leaving the cell by the sides in the
//              bit set N (1 up, 2 right, 4 down, 8 left); pieces join seamlessly
//   blocked    rock and kelp where nothing may be built
//   shade      the darkened ground under the display
//   empty      a transparent cell
//   crate, barrel, chest (1x1), rock, reef (2x1), coral (1x2), boulder,
//   wreck (2x2): obstacles, one tile per cell written name:column:row
//              (rock:1:0 is the right half of the rock)

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The drawing code works in units of this cell, and several shapes use fixed numbers that suit 80
// only, so changing it means redrawing them.
constexpr double kCell = 80;

// The road's arms run from the centre to each open side with square ends,
// so that neighbouring pieces meet edge to edge.
void roadPath(cairo_t* cr, int sides, double half) {
  // The disc in the middle rounds off bends and dead ends. With no side open it is all that is
  // drawn, a round patch of road.
  double c = kCell / 2;
  cairo_new_path(cr);
  cairo_arc(cr, c, c, half, 0, 2 * kPi);
  cairo_close_path(cr);
  // The bits add up: 5 is 1 + 4, a straight road from top to bottom, and 15 is a crossing open on
  // all four sides.
  if (sides & 1) cairo_rectangle(cr, c - half, 0, 2 * half, c);
  if (sides & 2) cairo_rectangle(cr, c, c - half, c, 2 * half);
  if (sides & 4) cairo_rectangle(cr, c - half, c, 2 * half, c);
  if (sides & 8) cairo_rectangle(cr, 0, c - half, c, 2 * half);
}

void drawPath(cairo_t* cr, int sides) {
  // The disc and the arms overlap and run in the same direction, so the winding rule fills them as
  // one shape. With the even-odd rule the overlaps would become holes. The clip further down uses
  // this rule as well.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  roadPath(cr, sides, 33);
  setColor(cr, hexColor(0x6b5238));
  cairo_fill(cr);
  // Painting the narrower road over the wider one leaves a dark kerb 4 units wide along the sides.
  // Both run right to the cell's edge at an open side, so no kerb cuts across the join.
  roadPath(cr, sides, 29);
  setColor(cr, hexColor(0xa98d6e));
  cairo_fill(cr);
  // Saved so that the clip ends with the cobbles. The path is built again after this because
  // cairo_fill has used it up.
  cairo_save(cr);
  roadPath(cr, sides, 29);
  cairo_clip(cr);
  // Cobbles on a fixed grid, so the pattern runs on across tiles.
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Cobbles start at 2, 22, 42 and 62, and in odd rows 6 further right. The last one there
      // would reach from 68 to 84 and is cut by the clip. Four rows of 20 fill the 80 exactly,
      // which lets the pattern repeat from tile to tile.
      double x = 2 + col * 20 + (row % 2) * 6, y = 2 + row * 20;
      roundedRectPath(cr, x, y, 16, 16, 5);
      fillLitFromAbove(cr, hexColor(0xe0c9a4), y, y + 16);
      setColor(cr, hexColor(0x7d6347));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// The corners are fractions of the given size, so the same rock stretches to fit the 1x1 bed, the
// 2x1 rock and the 2x2 boulder. The crack starts at one of the outline's upper corners and has to
// move with it.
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
  // The joints between the planks. For a width of 80 the step is about 22.7, giving lines at about
  // 28.7 and 51.3; the next, at 74, fails the limit of 72, so there are three planks.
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
  // The outline is stroked a second time because the joints and the cross braces were painted over
  // its inner edge.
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
    // The path is kept for a second, thinner stroke. Grey 3.5 wide over dark 6 wide leaves an edge
    // of 1.25 on each side of the hoop.
    cairo_stroke_preserve(cr);
    setColor(cr, hexColor(0x9aa6b8));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  }
}

void drawCoralClump(cairo_t* cr, double w, double h, Color c) {
  // At least three branches, which also keeps the division by branches - 1 below away from zero. A
  // width of 80 gives 5 branches and 160 gives 10.
  int branches = std::max(3, int(w / 16));
  for (int i = 0; i < branches; ++i) {
    double x = w * (0.15 + 0.7 * i / (branches - 1));
    // The remainder runs through 0, 1, 2, so the tips stand at 0.15, 0.25 and 0.35 of the height
    // in turn. The clump looks uneven yet comes out the same on each run, which matters because
    // drawTile redraws the whole obstacle for each of its cells.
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
  // The stone the coral grows from.
  ellipsePath(cr, w / 2, h * 0.88, w * 0.34, h * 0.08);
  // Painted last so that it covers the point at 0.9 h where the branches all start.
  paintBody(cr, hexColor(0x7d8495), h * 0.8, h * 0.96, 3);
}

void drawChest(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, w * 0.1, h * 0.4, w * 0.8, h * 0.5, 8);
  paintBody(cr, hexColor(0x9a5a2c), h * 0.4, h * 0.9, 3.5);
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.1, h * 0.42);
  cairo_curve_to(cr, w * 0.1, h * 0.1, w * 0.9, h * 0.1, w * 0.9, h * 0.42);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xb06a34), h * 0.15, h * 0.42, 3.5);
  // The bands cross both lid and body, so they come after the two, and the lock comes after the
  // bands.
  for (double x : {0.3, 0.7}) {
    roundedRectPath(cr, w * x - 6, h * 0.16, 12, h * 0.74, 3);
    paintBody(cr, hexColor(0xffd23c), h * 0.16, h * 0.9, 2.5);
  }
  roundedRectPath(cr, w / 2 - 10, h * 0.36, 20, 22, 4);
  paintBody(cr, hexColor(0xffd23c), h * 0.36, h * 0.36 + 22, 2.5);
  for (int i = 0; i < 4; ++i) drawSparkle(cr, w * (0.2 + i * 0.2), h * (0.14 + (i % 2) * 0.08), 6, hexColor(0xffe14d));
}

// Takes no size because its strands are laid out for one 80-unit cell, at x 14, 31, 48 and 65. The
// rock goes first, so the kelp grows in front of it.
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

// The size is counted in cells. The draw function receives the size of the whole obstacle, not of
// one cell, and paints all of it; drawTile picks out the wanted cell. It is a plain function
// pointer, so a lambda used here can't capture anything.
struct Obstacle {
  int columns, rows;
  void (*draw)(cairo_t*, double w, double h);
};

// A wrecked hull lying on its side: planks, a porthole and a broken mast.
void drawWreck(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.06, h * 0.55);
  cairo_curve_to(cr, w * 0.2, h * 0.95, w * 0.8, h * 0.95, w * 0.94, h * 0.5);
  cairo_line_to(cr, w * 0.7, h * 0.42);
  cairo_line_to(cr, w * 0.62, h * 0.5);
  cairo_line_to(cr, w * 0.45, h * 0.4);
  cairo_line_to(cr, w * 0.3, h * 0.5);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0x7a5232), h * 0.4, h * 0.9, 3.5);
  for (int i = 1; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * (0.1 + i * 0.01), h * (0.55 + i * 0.09));
    cairo_curve_to(cr, w * 0.3, h * (0.6 + i * 0.09), w * 0.7, h * (0.6 + i * 0.09), w * (0.9 - i * 0.03),
                   h * (0.52 + i * 0.08));
    setColor(cr, hexColor(0x4e3320));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.5, h * 0.45);
  cairo_line_to(cr, w * 0.62, h * 0.1);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, hexColor(0x9a6a40));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  ellipsePath(cr, w * 0.3, h * 0.7, w * 0.05, w * 0.05);
  fillFlat(cr, hexColor(0x1b2a3a));
  strokeOutline(cr, 2.5);
}

// The table is built on the first call and lives until the program ends, so drawTile may keep a
// reference into it. A new obstacle needs just an entry here: lookup, bounds check and cutting
// into cells all work from the table.
const std::map<std::string, Obstacle>& obstacles() {
  static const std::map<std::string, Obstacle> all = {
      {"crate", {1, 1, drawCrate}},
      {"barrel", {1, 1, drawBarrel}},
      {"chest", {1, 1, drawChest}},
      {"rock", {2, 1, [](cairo_t* cr, double w, double h) { drawRockShape(cr, w, h, hexColor(0x8c8f9e)); }}},
      {"reef", {2, 1, [](cairo_t* cr, double w, double h) { drawCoralClump(cr, w, h, hexColor(0xff9f43)); }}},
      {"coral", {1, 2, [](cairo_t* cr, double w, double h) { drawCoralClump(cr, w, h, hexColor(0xff6f91)); }}},
      {"boulder", {2, 2, [](cairo_t* cr, double w, double h) { drawRockShape(cr, w, h, hexColor(0x7d8495)); }}},
      {"wreck", {2, 2, drawWreck}},
  };
  return all;
}

// Draws one tile into the cell at the current origin.
void drawTile(cairo_t* cr, const std::string& written) {
  std::string name = written;
  // For a path tile the first number is the set of open sides and is only held in column. An
  // obstacle written without numbers keeps 0 and 0, its top left cell.
  int column = 0, row = 0;
  if (size_t colon = written.find(':'); colon != std::string::npos) {
    name = written.substr(0, colon);
    // Gives how many numbers were read: 2 for "rock:1:0", 1 for "path:5". One number is enough
    // only for a path, and "rock:" with none is refused.
    int read = std::sscanf(written.c_str() + colon, ":%d:%d", &column, &row);
    if (read < 1 || (read == 1 && name != "path")) {
      throw ArtError("tile \"" + written + "\" must be written name:column:row");
    }
  }
  if (name == "path") {
    // Besides the range, a second colon is refused, so "path:5:0" is an error and its last number
    // isn't silently dropped.
    if (column < 0 || column > 15 || written.find(':', written.find(':') + 1) != std::string::npos) {
      throw ArtError("path tile \"" + written + "\" must be written path:N with N 0 to 15");
    }
    return drawPath(cr, column);
  }
  if (name == "blocked") {
    drawBlockedBed(cr);
    return drawKelp(cr);
  }
  if (name == "shade") {
    cairo_rectangle(cr, 0, 0, kCell, kCell);
    setColor(cr, kOutline.withAlpha(0.3));
    cairo_fill(cr);
    return;
  }
  if (name == "empty") return;
  auto it = obstacles().find(name);
  if (it == obstacles().end()) throw ArtError("unknown tile \"" + name + "\"");
  const Obstacle& o = it->second;
  // Cells count from 0, so a rock of 2x1 allows 0:0 and 1:0, while "rock:2:0" throws.
  if (column < 0 || row < 0 || column >= o.columns || row >= o.rows) {
    throw ArtError("tile \"" + written + "\" lies outside its " + std::to_string(o.columns) + "x" +
                   std::to_string(o.rows) + " obstacle");
  }
  cairo_save(cr);
  // The clip has to be set before the translation. Set in the cell's own coordinates it stays on
  // this cell, however far the obstacle is then moved beneath it.
  cairo_rectangle(cr, 0, 0, kCell, kCell);
  cairo_clip(cr);
  // Moves the wanted cell of the obstacle onto the origin: for rock:1:0 the drawing shifts 80 to
  // the left and its right half shows. Neighbouring cells fit together because each is cut from
  // the same full drawing.
  cairo_translate(cr, -column * kCell, -row * kCell);
  double w = o.columns * kCell, h = o.rows * kCell;
  // The shadow lies within the lowest 15 units of the whole obstacle, so of a two-row obstacle
  // only the bottom cells show it.
  ellipsePath(cr, w / 2, h - 8, w * 0.42, 7);
  fillFlat(cr, kOutline.withAlpha(0.3));
  cairo_new_path(cr);
  o.draw(cr, w, h);
  cairo_restore(cr);
}

}  // namespace

void paintTile(cairo_t* cr, double width, double height, const Params& params) {
  // The tile is drawn in 80 units and stretched to the picture, unevenly if the picture isn't
  // square. The scale is still set on the context when this returns.
  cairo_scale(cr, width / kCell, height / kCell);
  drawTile(cr, params.requiredText("name"));
}

void paintTileset(cairo_t* cr, double width, double height, const Params& params) {
  std::istringstream list(params.requiredText("tiles"));
  int columns = params.integer("columns", 0);
  // Must be tested before the division that counts the rows.
  if (columns <= 0) throw ArtError("tileset needs \"columns\" above 0");
  std::vector<std::string> tiles;
  for (std::string name; list >> name;) tiles.push_back(name);
  // Rounds up, so an unfinished last row counts in full: 10 tiles in 4 columns give 13 / 4 = 3
  // rows.
  int rows = (int(tiles.size()) + columns - 1) / columns;
  // Unlike a single tile, the set isn't scaled. A picture that is too small throws, and one that
  // is larger keeps the remaining area unpainted.
  if (columns * kCell > width || rows * kCell > height) {
    throw ArtError("tileset of " + std::to_string(tiles.size()) + " tiles does not fit the picture");
  }
  for (size_t i = 0; i < tiles.size(); ++i) {
    // Saving around each tile stops the translations from adding up, and keeps settings such as
    // the fill rule or round line caps from reaching the next tile.
    cairo_save(cr);
    // Tile ids run row by row from 0: with 4 columns, id 5 lands in column 1 of row 1, at (80,
    // 80). The order of the list is therefore the numbering, and inserting a name shifts the ids
    // after it.
    cairo_translate(cr, (i % columns) * kCell, (i / columns) * kCell);
    drawTile(cr, tiles[i]);
    cairo_restore(cr);
  }
}

}  // namespace art
