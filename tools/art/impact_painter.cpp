// Hit animations, one look per pet, so a player tells at a glance which pet
// struck: "style" pop (bubbles bursting), ink (a splat), ripple (the
// tortoise's shock ring), gust (swirling wind), zap (the whale's crackle),
// blast (the shell's explosion), slash (fin cuts), prick (a needle's flash),
// toxic (a poison cloud) or charm (hearts); "frame" and "frames" for the
// animation. Every style fades out by its last frame.

#include <cmath>
#include <map>

#include "tools/art/painters.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Built anew by paintImpact for each call. Styles give sizes in points and pass them through at(),
// so in a 160-pixel frame at(4) is 8 pixels.
struct Impact {
  double cx, cy, unit;  // unit: one point of an 80-pixel frame
  double t;             // 0 at the first frame, 1 at the last
  int frame;
  // Opacity falls evenly from 1 on the first frame to 0.15 on the last; halfway it is 0.575.
  double fade() const { return 1 - t * 0.85; }
  double at(double points) const { return points * unit; }
};

// A deterministic spread of directions for particles, the same every run.
double spread(int i) { return i * 2.39996323; }

void strokeTwice(cairo_t* cr, Color c, double width, double alpha) {
  setColor(cr, kOutline.withAlpha(0.75 * alpha));
  cairo_set_line_width(cr, width * 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, c.withAlpha(alpha));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void hitPop(cairo_t* cr, const Impact& m) {
  const Color c = hexColor(0x9be7ff);
  cairo_new_path(cr);
  cairo_arc(cr, m.cx, m.cy, m.at(6 + 18 * m.t), 0, 2 * kPi);
  strokeTwice(cr, c, m.at(3 - 2 * m.t), m.fade());
  for (int i = 0; i < 7; ++i) {
    double a = spread(i), d = m.at(8 + 24 * m.t);
    drawBubble(cr, m.cx + std::cos(a) * d, m.cy + std::sin(a) * d, m.at(4 - 2.5 * m.t + (i % 2)), m.fade());
  }
}

void hitInk(cairo_t* cr, const Impact& m) {
  const Color ink = hexColor(0x4b2a7a);
  // The square root makes the splat burst quickly and then slow: the radius is 8 at the start, 13
  // a quarter of the way through and 18 at the end.
  blobPath(cr, m.cx, m.cy, m.at(8 + 10 * std::sqrt(m.t)), 7, 0.28, 1.3);
  fillRadial(cr, ink.shade(0.25).withAlpha(m.fade()), ink.withAlpha(m.fade()), m.cx - m.at(3), m.cy - m.at(3),
             m.at(20));
  strokeOutline(cr, m.at(1.6));
  for (int i = 0; i < 6; ++i) {
    double a = spread(i + 3), d = m.at(12 + 20 * m.t);
    // The t squared term pulls the droplets down as they fly out, by 1.5 points halfway and 6 at
    // the end, since y grows downwards.
    ellipsePath(cr, m.cx + std::cos(a) * d, m.cy + std::sin(a) * d + m.at(6 * m.t * m.t), m.at(3), m.at(2.4));
    fillFlat(cr, ink.withAlpha(m.fade()));
  }
}

void hitRipple(cairo_t* cr, const Impact& m) {
  const Color c = hexColor(0x6fe08a);
  for (int ring = 0; ring < 2; ++ring) {
    double r = m.at(8 + 24 * m.t - ring * 8);
    // The second ring trails the first by 8 points, so on the first frame its radius is 0 and it
    // has to wait.
    if (r <= 0) continue;
    cairo_new_path(cr);
    cairo_arc(cr, m.cx, m.cy, r, 0, 2 * kPi);
    strokeTwice(cr, c.shade(0.3 * ring), m.at(4 - ring * 1.5), m.fade());
  }
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 2 + 0.8, d = m.at(10 + 22 * m.t);
    drawSparkle(cr, m.cx + std::cos(a) * d, m.cy + std::sin(a) * d, m.at(4), c.withAlpha(m.fade()));
  }
}

void hitGust(cairo_t* cr, const Impact& m) {
  const Color c{0.85, 0.98, 1, 1};
  for (int i = 0; i < 3; ++i) {
    // The three arcs start 120 degrees apart and turn together by 3 radians over the animation,
    // each 6 points outside the one before.
    double a0 = m.t * 3 + i * 2 * kPi / 3, r = m.at(8 + 6 * i + 12 * m.t);
    cairo_new_path(cr);
    cairo_arc(cr, m.cx, m.cy, r, a0, a0 + 1.1 * kPi);
    strokeTwice(cr, c, m.at(3 - i * 0.6), m.fade());
  }
}

// Jagged bolts that jump to new angles every frame.
void hitZap(cairo_t* cr, const Impact& m) {
  const Color c = hexColor(0x8fe9ff);
  drawGlow(cr, m.cx, m.cy, m.at(26), c.withAlpha(0.6 * m.fade()));
  for (int bolt = 0; bolt < 5; ++bolt) {
    // Moving on five indices per frame gives each bolt a fresh angle: frame 1 uses 5 to 9, frame 2
    // uses 10 to 14. Odd bolts reach 6 points further.
    double a = spread(bolt + m.frame * 5), len = m.at(14 + 14 * m.t + (bolt % 2) * 6);
    cairo_new_path(cr);
    cairo_move_to(cr, m.cx, m.cy);
    for (int k = 1; k <= 4; ++k) {
      // The kink alternates between 4 points to one side and 4 to the other and is added along the
      // bolt's perpendicular (-sin a, cos a), so the zigzag keeps its shape at any angle.
      double d = len * k / 4, kink = (k % 2 ? 1 : -1) * m.at(4);
      cairo_line_to(cr, m.cx + std::cos(a) * d - std::sin(a) * kink, m.cy + std::sin(a) * d + std::cos(a) * kink);
    }
    strokeTwice(cr, {1, 1, 1, 1}, m.at(2), m.fade());
  }
  drawSparkle(cr, m.cx, m.cy, m.at(8), c.withAlpha(m.fade()));
}

// A fireball with shell shards, turning to smoke.
void hitBlast(cairo_t* cr, const Impact& m) {
  const double r = m.at(10 + 22 * std::sqrt(m.t));
  // The fireball stops at 0.75 while the smoke starts after 0.5, so one turns into the other
  // without a gap.
  if (m.t < 0.75) {
    blobPath(cr, m.cx, m.cy, r, 9, 0.12, m.t * 4);
    fillRadial(cr, Color{1, 0.98, 0.75, m.fade()}, hexColor(0xff8a2a).withAlpha(m.fade()), m.cx, m.cy, r);
    strokeOutline(cr, m.at(1.8));
  }
  for (int i = 0; i < 6; ++i) {
    double a = spread(i), d = r * 1.1, s = m.at(4);
    double x = m.cx + std::cos(a) * d, y = m.cy + std::sin(a) * d;
    cairo_new_path(cr);
    cairo_move_to(cr, x + std::cos(a) * s, y + std::sin(a) * s);
    cairo_line_to(cr, x + std::cos(a + 2.2) * s, y + std::sin(a + 2.2) * s);
    cairo_line_to(cr, x + std::cos(a - 2.2) * s, y + std::sin(a - 2.2) * s);
    cairo_close_path(cr);
    fillFlat(cr, hexColor(0xffd23c).withAlpha(m.fade()));
    strokeOutline(cr, m.at(1));
  }
  if (m.t > 0.5) {
    for (int i = 0; i < 4; ++i) {
      double a = spread(i + 9);
      ellipsePath(cr, m.cx + std::cos(a) * r * 0.5, m.cy + std::sin(a) * r * 0.5 - m.at(6 * m.t), r * 0.45, r * 0.4);
      fillFlat(cr, Color{0.55, 0.58, 0.66, 0.8 * m.fade()});
    }
  }
}

// Three cuts drawn one after another, then a spray of drops.
void hitSlash(cairo_t* cr, const Impact& m) {
  for (int cut = 0; cut < 3; ++cut) {
    // Each cut begins 0.2 of the animation after the one before and takes a third of it to grow
    // outwards from its middle: the last one starts at 0.4 and is complete at about 0.73.
    double grown = std::fmin(1, m.t * 3 - cut * 0.6);
    if (grown <= 0) continue;
    double off = m.at((cut - 1) * 8), half = m.at(16) * grown;
    cairo_new_path(cr);
    cairo_move_to(cr, m.cx + off - half * 0.7, m.cy - half);
    cairo_line_to(cr, m.cx + off + half * 0.7, m.cy + half);
    strokeTwice(cr, hexColor(0xdfe8f2), m.at(3.2 - cut * 0.4), m.fade());
  }
  for (int i = 0; i < 5; ++i) {
    double a = spread(i + 2), d = m.at(10 + 22 * m.t);
    drawBubble(cr, m.cx + std::cos(a) * d, m.cy + std::sin(a) * d, m.at(2.5), m.fade());
  }
}

void hitPrick(cairo_t* cr, const Impact& m) {
  const Color c = hexColor(0xff9bd0);
  const double r = m.at(8 + 16 * m.t);
  drawGlow(cr, m.cx, m.cy, r * 1.3, c.withAlpha(0.5 * m.fade()));
  starPath(cr, m.cx, m.cy, r, r * 0.18, 8, m.t);
  // The plain cairo_stroke below outlines this same star, so the fill has to leave the path in
  // place.
  fillFlat(cr, Color{1, 1, 1, m.fade()});
  setColor(cr, c.withAlpha(m.fade()));
  cairo_set_line_width(cr, m.at(1.6));
  cairo_stroke(cr);
}

void hitToxic(cairo_t* cr, const Impact& m) {
  const Color green = hexColor(0x7dff6a);
  for (int i = 0; i < 3; ++i) {
    double a = spread(i) , d = m.at(6 + 8 * m.t);
    double x = m.cx + std::cos(a) * d, y = m.cy + std::sin(a) * d - m.at(10 * m.t);
    blobPath(cr, x, y, m.at(9 + 7 * m.t - i), 5, 0.15, i);
    fillRadial(cr, green.shade(0.3).withAlpha(0.9 * m.fade()), green.shade(-0.35).withAlpha(0.9 * m.fade()), x, y,
               m.at(14));
    strokeOutline(cr, m.at(1.4));
  }
  for (int i = 0; i < 4; ++i) {
    double x = m.cx + m.at((i - 1.5) * 8), y = m.cy - m.at(8 + 20 * m.t + (i % 2) * 5);
    ellipsePath(cr, x, y, m.at(2.2), m.at(2.2));
    fillFlat(cr, hexColor(0x2f6b2a).withAlpha(m.fade()));
  }
}

void hitCharm(cairo_t* cr, const Impact& m) {
  const Color pink = hexColor(0xff6fb0);
  for (int i = 0; i < 5; ++i) {
    // Fans the hearts around straight up, 0.6 radians apart, with the middle one (i = 2) rising
    // vertically.
    double a = -kPi / 2 + (i - 2) * 0.6, d = m.at(6 + 22 * m.t);
    double x = m.cx + std::cos(a) * d, y = m.cy + std::sin(a) * d;
    roundHeartPath(cr, x, y, m.at(5 - 2 * m.t));
    fillFlat(cr, pink.withAlpha(m.fade()));
    strokeOutline(cr, m.at(1.2));
  }
  if (m.t < 0.6) drawSparkle(cr, m.cx, m.cy, m.at(10 - 10 * m.t), pink);
}

// Built on the first call and then shared. paintImpact calls this separately for find() and end(),
// which compare correctly because both calls return the same map.
const std::map<std::string, void (*)(cairo_t*, const Impact&)>& impactStyles() {
  static const std::map<std::string, void (*)(cairo_t*, const Impact&)> styles = {
      {"pop", hitPop},     {"ink", hitInk},       {"ripple", hitRipple}, {"gust", hitGust},   {"zap", hitZap},
      {"blast", hitBlast}, {"slash", hitSlash},   {"prick", hitPrick},   {"toxic", hitToxic}, {"charm", hitCharm},
  };
  return styles;
}

}  // namespace

void paintImpact(cairo_t* cr, double width, double height, const Params& params) {
  std::string styleName = params.requiredText("style");
  auto it = impactStyles().find(styleName);
  if (it == impactStyles().end()) throw ArtError("unknown hit style \"" + styleName + "\"");
  int frame = params.integer("frame", 1), frames = std::max(1, params.integer("frames", 1));
  // Frames count from 1, so frame 3 of 5 gives 0.5. A single-frame animation would divide by zero
  // and is held at 0.
  double t = frames > 1 ? double(frame - 1) / (frames - 1) : 0;
  it->second(cr, Impact{width / 2, height / 2, std::min(width, height) / 80.0, t, frame});
}

}  // namespace art
