// The pictures of the small map and title panels (level lock, hearts,
// about) and of the achievement screen. "part":
//   close     the round red close button with a white cross
//   icon      "kind": star, heart or diamond, filling the picture
//   refill    the hearts refill button: a green plate with a heart, the
//             price "60" and a diamond; "label" above the price (optional)
//   logo      the publisher's wordmark on a wave; "label"
//   tab       a tab header of the achievement screen: "selected" 1 or 0,
//             "label"
//   slot      the card behind one achievement, with the groove of its
//             progress bar along the bottom right
//   bar       the achievement progress bar: "layer" fill or back
//   done      the "completed" stamp: a green seal with a tick
//   emblem    an achievement icon: "kind" 0-4 (stars, crazy, monsters,
//             pets built, pets sold) with "tier" 1-3 of ornament
//   ribbon    a banner carrying an achievement's name: "label"
// Parts with words take their words from "label"; the variants without
// words are the language-neutral pictures the game falls back to.

#include <cmath>
#include <string>

#include "tools/art/lettering.h"
#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

void diamondPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, cy - r * 0.3);
  cairo_line_to(cr, cx - r * 0.55, cy - r * 0.8);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.8);
  cairo_line_to(cr, cx + r, cy - r * 0.3);
  cairo_line_to(cr, cx, cy + r * 0.9);
  cairo_close_path(cr);
}

// The current path as a round white stroke over a wider dark rim.
void strokeWhiteOverRim(cairo_t* cr, double width, double rim) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, rim);
  cairo_stroke_preserve(cr);
  setColor(cr, Color{1, 1, 1, 1});
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void drawHeart(cairo_t* cr, double cx, double cy, double r) {
  roundHeartPath(cr, cx, cy, r);
  paintBody(cr, hexColor(0xff4f6e), cy - r, cy + r, std::max(1.5, r * 0.14));
  drawHighlight(cr, cx - r * 0.4, cy - r * 0.35, r * 0.22, r * 0.14);
}

void drawDiamond(cairo_t* cr, double cx, double cy, double r) {
  diamondPath(cr, cx, cy, r);
  paintBody(cr, hexColor(0x5fd8ff), cy - r, cy + r, std::max(1.5, r * 0.12));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, cy - r * 0.3);
  cairo_line_to(cr, cx + r, cy - r * 0.3);
  cairo_move_to(cr, cx - r * 0.3, cy - r * 0.3);
  cairo_line_to(cr, cx, cy + r * 0.9);
  cairo_line_to(cr, cx + r * 0.3, cy - r * 0.3);
  setColor(cr, Color{1, 1, 1, 0.6});
  cairo_set_line_width(cr, std::max(1.0, r * 0.07));
  cairo_stroke(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double r) {
  starPath(cr, cx, cy, r, r * 0.46, 5, 0);
  paintBody(cr, hexColor(0xffd23c), cy - r, cy + r, std::max(1.5, r * 0.12));
  drawHighlight(cr, cx - r * 0.2, cy - r * 0.35, r * 0.18, r * 0.1);
}

void paintClose(cairo_t* cr, double w, double h) {
  Params body;
  body.setText("icon", "none");
  body.setText("color", "#e8505a");
  paintButton(cr, w, h, body);
  double cx = w / 2, cy = h * 0.46, r = std::min(w, h) * 0.2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, cy - r);
  cairo_line_to(cr, cx + r, cy + r);
  cairo_move_to(cr, cx + r, cy - r);
  cairo_line_to(cr, cx - r, cy + r);
  strokeWhiteOverRim(cr, r * 0.42, r * 0.75);
}

void paintIcon(cairo_t* cr, double w, double h, const Params& params) {
  std::string kind = params.requiredText("kind");
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  if (kind == "star") return drawStar(cr, cx, cy, r);
  if (kind == "heart") return drawHeart(cr, cx, cy + r * 0.08, r * 0.9);
  if (kind == "diamond") return drawDiamond(cr, cx, cy, r);
  throw ArtError("unknown panel icon \"" + kind + "\"");
}

void paintRefill(cairo_t* cr, double w, double h, const Params& params) {
  Params body;
  body.setText("shape", "plate");
  body.setText("icon", "none");
  body.setText("color", "#3fbf5a");
  paintButton(cr, w, h, body);
  double cy = h * 0.46, r = h * 0.24;
  drawHeart(cr, w * 0.18, cy, r);
  LetteringStyle white{{1, 1, 1, 1}, {0.9, 1, 0.9, 1}, h * 0.08, 0};
  std::string label = params.text("label", "");
  if (label.empty()) {
    drawLettering(cr, "60", w * 0.56, cy, h * 0.46, white);
  } else {
    drawLettering(cr, label, w * 0.5, h * 0.3, h * 0.26, white, w * 0.5);
    drawLettering(cr, "60", w * 0.5, h * 0.62, h * 0.34, white);
  }
  drawDiamond(cr, w * 0.82, cy, r);
}

void paintLogo(cairo_t* cr, double w, double h, const Params& params) {
  cairo_new_path(cr);
  cairo_move_to(cr, 4, h * 0.75);
  for (int i = 0; i <= 40; ++i) {
    double x = 4 + (w - 8) * i / 40.0;
    cairo_line_to(cr, x, h * 0.75 + std::sin(i / 40.0 * 4 * kPi) * h * 0.07);
  }
  cairo_line_to(cr, w - 4, h - 4);
  cairo_line_to(cr, 4, h - 4);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0x2fb5e8), h * 0.65, h, 2);
  LetteringStyle gold{hexColor(0xfff1a8), hexColor(0xffb02e), h * 0.1, h * 0.04};
  drawLettering(cr, params.requiredText("label"), w / 2, h * 0.42, h * 0.5, gold, w - 8);
}

void paintTab(cairo_t* cr, double w, double h, const Params& params) {
  bool selected = params.integer("selected", 0) != 0;
  Color body = selected ? hexColor(0xffc23c) : hexColor(0x4d7fa8);
  // A tab sits on the list's edge: rounded on top, square at the bottom.
  double r = h * 0.35;
  cairo_new_path(cr);
  cairo_move_to(cr, 3, h - 2);
  cairo_line_to(cr, 3, r + 3);
  cairo_arc(cr, 3 + r, r + 3, r, kPi, 1.5 * kPi);
  cairo_line_to(cr, w - 3 - r, 3);
  cairo_arc(cr, w - 3 - r, r + 3, r, 1.5 * kPi, 2 * kPi);
  cairo_line_to(cr, w - 3, h - 2);
  cairo_close_path(cr);
  paintBody(cr, body, 3, h, 3);
  if (selected) drawHighlight(cr, w * 0.3, h * 0.25, w * 0.18, h * 0.08);
  std::string label = params.text("label", "");
  if (!label.empty()) {
    Color ink = selected ? Color{1, 1, 1, 1} : hexColor(0xcfe2f2);
    LetteringStyle style{ink, ink.shade(-0.08), h * 0.1, 0};
    drawLettering(cr, label, w / 2, h * 0.55, h * 0.42, style, w - 16);
  }
}

void paintSlot(cairo_t* cr, double w, double h) {
  roundedRectPath(cr, 3, 3, w - 6, h - 6, h * 0.16);
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(pattern, 0, 0.10, 0.28, 0.46, 0.95);
  cairo_pattern_add_color_stop_rgba(pattern, 1, 0.05, 0.15, 0.30, 0.95);
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
  strokeOutline(cr, 3);
  // The icon's box ends short of where the description starts (at 36 % of
  // the card), so the text never crosses its rim.
  roundedRectPath(cr, 9, 9, w * 0.32, h - 18, h * 0.14);
  fillFlat(cr, Color{1, 1, 1, 0.08});
  setColor(cr, Color{1, 1, 1, 0.3});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The groove the progress bar fills, and the completion date sits in.
  double grooveH = h * 0.12;
  roundedRectPath(cr, w * 0.4, h * 0.77, w * 0.555, grooveH, grooveH / 2);
  fillFlat(cr, hexColor(0x0a1a30));
  strokeOutline(cr, 2);
}

void paintBar(cairo_t* cr, double w, double h, const Params& params) {
  std::string layer = params.requiredText("layer");
  roundedRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  if (layer == "back") {
    fillFlat(cr, hexColor(0x0a1a30));
    strokeOutline(cr, 2);
  } else if (layer == "fill") {
    fillLitFromAbove(cr, hexColor(0x4fd86a), 2, h - 2);
    cairo_new_path(cr);
    drawHighlight(cr, w * 0.5, h * 0.32, w * 0.42, h * 0.12);
  } else {
    throw ArtError("bar layer must be fill or back");
  }
}

void paintDone(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  starPath(cr, cx, cy, r, r * 0.84, 14, 0);
  paintBody(cr, hexColor(0x3fbf5a), cy - r, cy + r, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.42, cy);
  cairo_line_to(cr, cx - r * 0.1, cy + r * 0.32);
  cairo_line_to(cr, cx + r * 0.46, cy - r * 0.36);
  strokeWhiteOverRim(cr, r * 0.17, r * 0.32);
}

// What each achievement kind is about, drawn on a medal.
void drawEmblemSymbol(cairo_t* cr, int kind, double cx, double cy, double r) {
  switch (kind) {
    case 0: return drawStar(cr, cx, cy, r);
    case 1: {
      starPath(cr, cx, cy, r, r * 0.5, 8, 0.2);
      paintBody(cr, hexColor(0xff6a2e), cy - r, cy + r, 2);
      return;
    }
    case 2: {
      blobPath(cr, cx, cy, r * 0.8, 7, 0.12, 0);
      paintBody(cr, hexColor(0x9b6bff), cy - r, cy + r, 2);
      drawEye(cr, cx - r * 0.3, cy - r * 0.1, r * 0.22, 0.2, 0);
      drawEye(cr, cx + r * 0.3, cy - r * 0.1, r * 0.22, -0.2, 0);
      return;
    }
    case 3: {
      ellipsePath(cr, cx, cy, r * 0.85, r * 0.6);
      paintBody(cr, hexColor(0x4fc2ff), cy - r, cy + r, 2);
      drawEye(cr, cx - r * 0.35, cy - r * 0.1, r * 0.2, -0.3, 0);
      drawBubble(cr, cx + r * 0.6, cy - r * 0.7, r * 0.18, 0.9);
      return;
    }
    case 4: {
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, r * 0.75, 0, 2 * kPi);
      paintBody(cr, hexColor(0xffd23c), cy - r, cy + r, 2);
      drawLabel(cr, "$", cx, cy, r * 1.0, hexColor(0xb87a00), 1.5);
      return;
    }
    default:
      throw ArtError("emblem kind must be 0 to 4");
  }
}

void paintEmblem(cairo_t* cr, double w, double h, const Params& params) {
  int tier = params.integer("tier", 1);
  if (tier < 1 || tier > 3) throw ArtError("emblem tier must be 1 to 3");
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 3;
  const Color rims[] = {hexColor(0xc98a4b), hexColor(0xc7d1dc), hexColor(0xffd23c)};
  if (tier == 3) drawGlow(cr, cx, cy, r, hexColor(0xfff1a8));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
  paintBody(cr, rims[tier - 1], cy - r, cy + r, 3);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.74, 0, 2 * kPi);
  fillFlat(cr, hexColor(0x123a62));
  strokeOutline(cr, 2);
  drawEmblemSymbol(cr, params.integer("kind", -1), cx, cy, r * 0.5);
}

void paintRibbon(cairo_t* cr, double w, double h, const Params& params) {
  double notch = h * 0.3;
  cairo_new_path(cr);
  cairo_move_to(cr, 3, 3);
  cairo_line_to(cr, w - 3, 3);
  cairo_line_to(cr, w - 3 - notch, h / 2);
  cairo_line_to(cr, w - 3, h - 3);
  cairo_line_to(cr, 3, h - 3);
  cairo_line_to(cr, 3 + notch, h / 2);
  cairo_close_path(cr);
  paintBody(cr, hexColor(0xe8505a), 3, h - 3, 2.5);
  std::string label = params.text("label", "");
  if (!label.empty()) {
    LetteringStyle white{{1, 1, 1, 1}, {1, 0.93, 0.9, 1}, h * 0.1, 0};
    drawLettering(cr, label, w / 2, h / 2, h * 0.5, white, w - 2 * notch - 8);
  }
}

}  // namespace

void paintPanelArt(cairo_t* cr, double width, double height, const Params& params) {
  std::string part = params.requiredText("part");
  if (part == "close") return paintClose(cr, width, height);
  if (part == "icon") return paintIcon(cr, width, height, params);
  if (part == "refill") return paintRefill(cr, width, height, params);
  if (part == "logo") return paintLogo(cr, width, height, params);
  if (part == "tab") return paintTab(cr, width, height, params);
  if (part == "slot") return paintSlot(cr, width, height);
  if (part == "bar") return paintBar(cr, width, height, params);
  if (part == "done") return paintDone(cr, width, height);
  if (part == "emblem") return paintEmblem(cr, width, height, params);
  if (part == "ribbon") return paintRibbon(cr, width, height, params);
  throw ArtError("unknown panel art part \"" + part + "\"");
}

}  // namespace art
