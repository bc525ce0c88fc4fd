#pragma once
// The shapes every painter is built from: paths for rounded and wobbly
// outlines, gradient fills and the reef look's dark outline, and a few
// recurring details (eyes, fins, bubbles, glows, stars). All coordinates are
// texture pixels of the picture being drawn.

#include <cairo.h>

#include <string>

namespace art {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  // Mixes towards white (amount > 0) or black (amount < 0), amount in -1..1.
  Color shade(double amount) const;
  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// "#rrggbb" or "#rrggbbaa"; false when the text is not such a colour.
bool parseColor(const std::string& text, Color& out);
Color hexColor(unsigned rgb);

// The outline colour shared by all art: a deep sea blue, never pure black.
inline constexpr Color kOutline{0.07, 0.10, 0.20, 1};

void setColor(cairo_t* cr, Color c);

// Paths (each replaces the current path).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed, softly wavy circle: `lobes` bumps of relative height `wobble`.
void blobPath(cairo_t* cr, double cx, double cy, double radius, int lobes, double wobble, double phase);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
// A heart whose point is at (cx, cy + r).
void roundHeartPath(cairo_t* cr, double cx, double cy, double r);

// Fills of the current path, keeping it for a following outline.
void fillFlat(cairo_t* cr, Color c);
// Lit from above: light at top, the base colour darkened at the bottom.
void fillLitFromAbove(cairo_t* cr, Color base, double top, double bottom);
void fillRadial(cairo_t* cr, Color inner, Color outer, double cx, double cy, double radius);
// A straight top-to-bottom blend between two colours from y0 to y1.
void fillVertical(cairo_t* cr, Color top, Color bottom, double y0, double y1);
// The deep-water gradient of the insets text is read on, from y0 down to y1.
void fillDeepWater(cairo_t* cr, double y0, double y1);
// The dark outline, then the path is cleared.
void strokeOutline(cairo_t* cr, double width);
// Lit fill plus outline in one step, for the common case.
void paintBody(cairo_t* cr, Color base, double top, double bottom, double outlineWidth);

// Details.
void drawEye(cairo_t* cr, double cx, double cy, double radius, double lookX, double lookY);
void drawAngryBrow(cairo_t* cr, double cx, double cy, double radius, bool leftEye);
void drawFin(cairo_t* cr, double baseX, double baseY, double tipX, double tipY, double width, Color c,
             double outlineWidth);
void drawBubble(cairo_t* cr, double cx, double cy, double radius, double alpha);
void drawGlow(cairo_t* cr, double cx, double cy, double radius, Color c);
void drawHighlight(cairo_t* cr, double cx, double cy, double rx, double ry);
void drawSparkle(cairo_t* cr, double cx, double cy, double radius, Color c);

// Centred text in the face the game's "Arial" resolves to, with a dark rim;
// shrunk to fit maxWidth when that is above 0.
void drawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill,
               double rimWidth, double maxWidth = 0);

}  // namespace art
