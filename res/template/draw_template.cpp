// Draws the images of the built-in template theme: a light-blue theme in the colours
// of the template's manifest. Run at build time: draw_template OUTPUT_FOLDER.
//
// Every image is drawn from code, so the art can be changed here and nowhere else.
// Sizes follow the template's layout values: tab strip 34 px high, toolbar 38 px.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The manifest's colours.
const QColor kFrame(77, 139, 217);
// Fills the toolbar image from 60 px down, and is the lower end of the restore glyph's page
// gradient.
const QColor kToolbar(210, 225, 246);
const QColor kToolbarText(19, 50, 138);
// Colours the loading throbber, the emblem's disc, the logo's swoosh and the preview's favicon
// dot.
const QColor kNtpHeader(75, 140, 220);
const QColor kNtpSection(229, 239, 254);
const QColor kNtpLink(6, 45, 117);
// The separator image's dark column and the line under the toolbar in the preview.
const QColor kSeparator(182, 186, 192);

// Derived shades.
const QColor kFrameTop(118, 172, 238);
const QColor kToolbarTop(236, 243, 252);   // the toolbar image's first rows and the active tab's foot
// Outlines the tabs and the new-tab button, at alpha 150 to 220.
const QColor kTabBorder(52, 96, 164);
// Base colour of most glyphs; FillGlyph lightens it toward the top.
const QColor kGlyph(36, 72, 140);
const QColor kGlyphLight(84, 128, 196);

// Height of every tab piece and of the tab strip image; PreviewImage halves it to 17.
constexpr int kTabStripHeight = 34;
constexpr double kPi = 3.14159265358979323846;

// Set by main before any drawing; Save joins it to each file name with "/".
QString gOutput;
// Counts every Save call, whether or not the write worked; main prints it only when none failed,
// so the printed number is the count of files written.
int gWritten = 0;
// A failed write does not stop the run: later images are still drawn and each failure is reported,
// and main returns 1 at the end.
bool gFailed = false;

// A new QImage's pixels are undefined, so the fill makes every canvas start fully transparent.
QImage Canvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

void Save(const QString& name, const QImage& img) {
  const QString path = gOutput + "/" + name;
  // Converted to straight (non-premultiplied) ARGB32 before writing, and always written as PNG
  // whatever the name ends with.
  if (!img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
    std::fprintf(stderr, "draw_template: cannot write %s\n", qPrintable(path));
    gFailed = true;
  }
  ++gWritten;
}

void Begin(QPainter& p) {
  // Anti-aliasing softens curved and slanted edges; smooth transforms matter where a painter
  // scales images, as PreviewImage does.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// Takes the colour by value, so the caller's colour is left unchanged.
QColor Alpha(QColor c, int a) {
  c.setAlpha(a);
  return c;
}

// Linear mix of each channel, alpha included, rounded to the nearest value: t 0 gives a and t 1
// gives b. Mix(kFrameTop, kFrame, 0.7) gives (89, 149, 223).
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                int(std::lround(a.green() + (b.green() - a.green()) * t)),
                int(std::lround(a.blue() + (b.blue() - a.blue()) * t)),
                int(std::lround(a.alpha() + (b.alpha() - a.alpha()) * t)));
}

// Grey, faded copy of a layer: the look of a disabled control.
QImage Faded(const QImage& src) {
  // Converts to straight ARGB32 first, so the grey is worked out from the real colour and not from
  // one already scaled by alpha.
  QImage img = src.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = line[x];
      // Weighted grey of 30% red, 59% green and 11% blue, in integer arithmetic.
      const int grey = (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100;
      // Squeezes grey 0..255 into 120..190, so even black becomes mid grey; kGlyph (36, 72, 140)
      // gives grey 68 and g 138.
      const int g = 120 + grey * 70 / 255;
      // A slight blue cast and 55% of the old alpha; kGlyph at full alpha ends as (138, 142, 150)
      // with alpha 140.
      line[x] = qRgba(g, g + 4, g + 12, qAlpha(c) * 55 / 100);
    }
  }
  // Back to premultiplied, the format Button draws from.
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A mask: opaque white where the shape is, transparent elsewhere.
QImage Mask(int w, int h, const QPainterPath& shape) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Begin(p);
  // Antialiased, so the shape's edge pixels are partly transparent white and not cut hard.
  p.fillPath(shape, Qt::white);
  return img;
}

// ---- glyphs ----------------------------------------------------------------------
// A glyph draws into a 16 by 16 box that the caller has scaled onto the image.

using Glyph = std::function<void(QPainter&)>;

// Vertical gradient from glyph y 1 to y 15 in the 16-unit box; it scales with the painter, so the
// same brush fits every button size.
QBrush GlyphBrush(const QColor& top, const QColor& bottom) {
  QLinearGradient g(0, 1, 0, 15);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return QBrush(g);
}

QPen RoundPen(const QColor& c, double width) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Left-pointing arrow: tip at (1.5, 8), head back to x 8, shaft out to x 15 with slightly rounded
// end corners. Back, Forward and Go all start from this path.
QPainterPath ArrowLeft() {
  QPainterPath path;
  path.moveTo(1.5, 8);
  path.lineTo(8, 1.8);
  path.lineTo(8, 5.4);
  path.lineTo(14.5, 5.4);
  path.quadTo(15, 5.4, 15, 5.9);
  path.lineTo(15, 10.1);
  path.quadTo(15, 10.6, 14.5, 10.6);
  path.lineTo(8, 10.6);
  path.lineTo(8, 14.2);
  path.closeSubpath();
  return path;
}

void FillGlyph(QPainter& p, const QPainterPath& path, const QColor& c) {
  // A white outline 0.6 lower is drawn first; the fill then covers all of it except a thin light
  // edge along the glyph's lower side. The painter is left with no pen and the glyph's brush, so
  // callers that draw more must set their own.
  p.setPen(QPen(Alpha(Qt::white, 150), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path.translated(0, 0.6));
  p.setPen(Qt::NoPen);
  p.setBrush(GlyphBrush(c.lighter(135), c));
  p.drawPath(path);
}

void GlyphBack(QPainter& p) { FillGlyph(p, ArrowLeft(), kGlyph); }

void GlyphForward(QPainter& p) {
  // Maps x to 16 - x, mirroring across the box centre; the tip at x 1.5 lands at 14.5.
  QTransform flip(-1, 0, 0, 1, 16, 0);
  FillGlyph(p, flip.map(ArrowLeft()), kGlyph);
}

void GlyphGo(QPainter& p) {
  QTransform t;
  // Translate then scale gives the same mirror, x to 16 - x, as GlyphForward's matrix; only the
  // green fill differs.
  t.translate(16, 0);
  t.scale(-1, 1);
  FillGlyph(p, t.map(ArrowLeft()), QColor(40, 140, 70));
}

void GlyphStop(QPainter& p) {
  // A wider, half-transparent white cross 0.6 lower under the red one gives the same light lower
  // edge that FillGlyph gives.
  p.setPen(RoundPen(Alpha(Qt::white, 150), 3.4));
  p.drawLine(QPointF(3.5, 4.1), QPointF(12.5, 13.1));
  p.drawLine(QPointF(12.5, 4.1), QPointF(3.5, 13.1));
  p.setPen(RoundPen(QColor(196, 58, 46), 2.6));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// An arc around (8, 8) with an arrow head at its end; angles in degrees, counter-clockwise.
void ArcArrow(QPainter& p, double radius, double startDeg, double spanDeg, const QColor& c) {
  // Square around the circle of the given radius centred on the glyph centre (8, 8).
  const QRectF box(8 - radius, 8 - radius, 2 * radius, 2 * radius);
  QPainterPath arc;
  arc.arcMoveTo(box, startDeg);
  arc.arcTo(box, startDeg, spanDeg);
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(c, 2.3));
  p.drawPath(arc);
  // Angle where the arc stops, in radians; the head is placed there.
  const double end = (startDeg + spanDeg) * kPi / 180;
  // Minus sine because screen y grows downward while Qt's arc angles count counter-clockwise as
  // seen on screen.
  const QPointF at(8 + radius * std::cos(end), 8 - radius * std::sin(end));
  // dir is -1 for a clockwise (negative) span, which turns the tangent to point along the
  // direction of travel.
  const double dir = spanDeg > 0 ? 1 : -1;
  // Tangent of the arc's travel at its end, in screen coordinates.
  const QPointF tangent(-std::sin(end) * dir, -std::cos(end) * dir);
  const QPointF normal(-tangent.y(), tangent.x());
  QPolygonF head;
  // Tip 3.2 ahead along the travel, base 3.3 to each side. For GlyphReload the end is at 55°, so
  // the point is about (11.1, 3.6) and the tip about (13.7, 5.4).
  head << at + tangent * 3.2 << at + normal * 3.3 << at - normal * 3.3;
  p.setPen(QPen(c, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(c);
  p.drawPolygon(head);
}

// Starts 20° below the right side and runs 285° clockwise to 55°, leaving a 75° gap on the right
// where the head sits.
void GlyphReload(QPainter& p) { ArcArrow(p, 5.4, -20, -285, kGlyph); }

void GlyphRestore(QPainter& p) {
  // A page with a turning arrow: bring back a closed tab.
  QPainterPath page;
  // The page sits in the lower right of the box, leaving the top left for the arrow.
  page.addRoundedRect(QRectF(5.5, 5.5, 9, 9.5), 1.2, 1.2);
  p.setPen(QPen(kGlyph, 1.2));
  p.setBrush(GlyphBrush(Qt::white, kToolbar));
  p.drawPath(page);
  p.setPen(QPen(kGlyphLight, 1));
  // Three light lines stand for text on the page.
  for (double y : {8.5, 10.5, 12.5}) p.drawLine(QPointF(7.5, y), QPointF(12.5, y));
  QPainterPath curve;
  curve.moveTo(3, 12);
  // The curve rises from the lower left to (10, 2.8); the head's tip at (13.8, 2.8) points right
  // from there.
  curve.cubicTo(1.5, 6.5, 4.5, 2.6, 10, 2.8);
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(kGlyph, 1.9));
  p.drawPath(curve);
  QPolygonF head;
  head << QPointF(13.8, 2.8) << QPointF(9.6, 0.2) << QPointF(9.6, 5.4);
  p.setPen(Qt::NoPen);
  p.setBrush(kGlyph);
  p.drawPolygon(head);
}

void GlyphHome(QPainter& p) {
  // Roof peak at (8, 1.2), eaves out to 0.8 and 15.2, walls from x 3 to 13, and a door notch from
  // x 6.4 to 9.6 cut up to y 10.2.
  QPainterPath house;
  house.moveTo(8, 1.2);
  house.lineTo(15.2, 8);
  house.lineTo(13, 8);
  house.lineTo(13, 14.6);
  house.lineTo(9.6, 14.6);
  house.lineTo(9.6, 10.2);
  house.lineTo(6.4, 10.2);
  house.lineTo(6.4, 14.6);
  house.lineTo(3, 14.6);
  house.lineTo(3, 8);
  house.lineTo(0.8, 8);
  house.closeSubpath();
  FillGlyph(p, house, kGlyph);
}

QPainterPath Star(QPointF centre, double outer, double inner) {
  QPainterPath star;
  // Ten points 36° apart, alternating outer and inner radius; starting at -90° puts the first
  // outer point straight up, because screen y grows downward.
  for (int i = 0; i < 10; ++i) {
    const double a = (-90 + i * 36) * kPi / 180;
    const double r = i % 2 ? inner : outer;
    const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    // The first point opens the path and the rest join it.
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  return star;
}

void GlyphStar(QPainter& p) {
  // Centre at y 8.6 and not 8: the top point reaches 1.2 and the two lower points about 14.6, so
  // the star spans the box evenly.
  const QPainterPath star = Star(QPointF(8, 8.6), 7.4, 3.2);
  p.setPen(QPen(kGlyph, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(GlyphBrush(QColor(255, 255, 255), QColor(214, 228, 248)));
  p.drawPath(star);
}

void GlyphGear(QPainter& p) {
  QPainterPath gear;
  // Eight teeth, one every 45°.
  const int teeth = 8;
  for (int i = 0; i < teeth; ++i) {
    const double base = i * 360.0 / teeth;
    // Each tooth has a tip at radius 7.4 from 11° before to 11° after its base angle, then a root
    // at 5.4 from 17° to 39° after; for the first tooth that is a tip from -11° to 11° and a root
    // from 17° to 39°.
    const double angles[4] = {base - 11, base + 11, base + 17, base + 39};
    const double radii[4] = {7.4, 7.4, 5.4, 5.4};
    for (int k = 0; k < 4; ++k) {
      const double a = angles[k] * kPi / 180;
      const QPointF pt(8 + radii[k] * std::cos(a), 8 + radii[k] * std::sin(a));
      (i == 0 && k == 0) ? gear.moveTo(pt) : gear.lineTo(pt);
    }
  }
  gear.closeSubpath();
  gear.addEllipse(QPointF(8, 8), 2.4, 2.4);
  // The centre circle is a second subpath, and odd-even filling leaves it as a hole.
  gear.setFillRule(Qt::OddEvenFill);
  FillGlyph(p, gear, kGlyph);
}

void GlyphExtensions(QPainter& p) {
  const QRectF cells[4] = {{1.5, 1.5, 5.8, 5.8}, {8.7, 1.5, 5.8, 5.8},
                           {1.5, 8.7, 5.8, 5.8}, {8.7, 8.7, 5.8, 5.8}};
  // Rounded cells in a 2 by 2 grid; cell 1, the top right, is orange and the rest are kGlyph.
  for (int i = 0; i < 4; ++i) {
    QPainterPath cell;
    cell.addRoundedRect(cells[i], 1.5, 1.5);
    FillGlyph(p, cell, i == 1 ? QColor(232, 146, 36) : kGlyph);
  }
}

void GlyphDropdown(QPainter& p) {
  QPainterPath tri;
  // Downward triangle 8 wide and 4.5 deep, centred across the box.
  tri.moveTo(4, 6.5);
  tri.lineTo(12, 6.5);
  tri.lineTo(8, 11);
  tri.closeSubpath();
  FillGlyph(p, tri, kGlyph);
}

void GlyphSearch(QPainter& p) {
  p.setBrush(GlyphBrush(Alpha(Qt::white, 230), Alpha(kNtpSection, 230)));
  p.setPen(QPen(kGlyph, 2));
  // Lens centred up and to the left at (6.6, 6.6) so the handle fits to the lower right; filled
  // with a near-white gradient.
  p.drawEllipse(QPointF(6.6, 6.6), 4.6, 4.6);
  p.setPen(RoundPen(kGlyph, 3));
  // Thicker round-capped handle from the lens edge to (14.2, 14.2).
  p.drawLine(QPointF(10.2, 10.2), QPointF(14.2, 14.2));
}

// The letter e drawn as a stroke, for the compatibility-mode switches.
void LetterE(QPainter& p, const QColor& c) {
  // Ring centred at (8, 8.2) with radius 5.
  const QRectF ring(3, 3.2, 10, 10);
  QPainterPath e;
  e.moveTo(3.6, 8.2);
  e.lineTo(12.4, 8.2);
  // arcTo first draws a short line from the bar's end to the ring at 0°, then runs 310°
  // counter-clockwise over the top, leaving a 50° gap at the lower right as the opening of the e.
  e.arcTo(ring, 0, 310);
  p.setBrush(Qt::NoBrush);
  // Flat caps and mitred joins keep the ends and the corner of the stroke square.
  p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.drawPath(e);
}

void GlyphSwitchFast(QPainter& p) {
  // A light centre placed up and to the left gives the disc a lit look.
  QRadialGradient disc(QPointF(6.5, 5), 10);
  disc.setColorAt(0, QColor(120, 186, 250));
  disc.setColorAt(1, QColor(30, 94, 190));
  p.setPen(QPen(QColor(24, 70, 150), 0.8));
  p.setBrush(disc);
  p.drawEllipse(QPointF(8, 8), 7.2, 7.2);
  QPainterPath bolt;
  // Lightning bolt over the disc, with a yellow-to-orange fill and a brown edge.
  bolt.moveTo(9.4, 1.8);
  bolt.lineTo(4.4, 9);
  bolt.lineTo(7.6, 9);
  bolt.lineTo(6.4, 14.2);
  bolt.lineTo(11.8, 6.8);
  bolt.lineTo(8.6, 6.8);
  bolt.closeSubpath();
  p.setPen(QPen(QColor(150, 90, 10), 0.6));
  p.setBrush(GlyphBrush(QColor(255, 236, 120), QColor(246, 170, 30)));
  p.drawPath(bolt);
}

void GlyphSwitchCompat(QPainter& p) { LetterE(p, QColor(26, 110, 206)); }

void GlyphSwitchCompat9(QPainter& p) {
  LetterE(p, QColor(26, 110, 206));
  // save and restore keep the translation and rotation from reaching whatever the caller draws
  // next with this painter.
  p.save();
  p.translate(8, 8.2);
  // A positive angle turns clockwise on screen, so -28 tilts the ring's long axis up to the right.
  p.rotate(-28);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(236, 176, 36), 1.3));
  p.drawEllipse(QPointF(0, 0), 7.6, 3.2);
  p.restore();
}

QPainterPath Shield() {
  QPainterPath s;
  // Point at top centre (8, 0.8), shoulders out to x 1.6 and 14.4, and curved sides down to a
  // point at (8, 15.4).
  s.moveTo(8, 0.8);
  s.cubicTo(10, 2.2, 12.4, 2.6, 14.4, 2.6);
  s.lineTo(14.4, 7.4);
  s.cubicTo(14.4, 11.2, 11.6, 13.8, 8, 15.4);
  s.cubicTo(4.4, 13.8, 1.6, 11.2, 1.6, 7.4);
  s.lineTo(1.6, 2.6);
  s.cubicTo(3.6, 2.6, 6, 2.2, 8, 0.8);
  s.closeSubpath();
  return s;
}

void GlyphShield(QPainter& p) {
  // Green shield with a white tick; GlyphShieldAlert draws the same shape in orange with an
  // exclamation mark.
  p.setPen(QPen(QColor(24, 110, 58), 0.9));
  p.setBrush(GlyphBrush(QColor(110, 206, 130), QColor(36, 146, 72)));
  p.drawPath(Shield());
  QPainterPath tick;
  tick.moveTo(4.8, 8.2);
  tick.lineTo(7.2, 10.6);
  tick.lineTo(11.4, 5.6);
  p.setBrush(Qt::NoBrush);
  p.setPen(RoundPen(Qt::white, 1.8));
  p.drawPath(tick);
}

void GlyphShieldAlert(QPainter& p) {
  p.setPen(QPen(QColor(160, 90, 10), 0.9));
  p.setBrush(GlyphBrush(QColor(255, 204, 96), QColor(232, 128, 24)));
  p.drawPath(Shield());
  p.setPen(RoundPen(Qt::white, 2));
  p.drawLine(QPointF(8, 4.6), QPointF(8, 8.8));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 11.6), 1.2, 1.2);
}

// ---- toolbar buttons -------------------------------------------------------------

enum class Look { Normal, Hover, Pressed, Disabled, HoverDisabled, PressedDisabled };

const char* Suffix(Look look) {
  switch (look) {
    // Normal has no suffix, so its file is the bare key.
    case Look::Normal: return "";
    case Look::Hover: return "_hover";
    case Look::Pressed: return "_pressed";
    case Look::Disabled: return "_disable";
    case Look::HoverDisabled: return "_hover_disable";
    case Look::PressedDisabled: return "_pressed_disable";
  }
  // Reached only by a value outside the six listed, which also gives the bare key.
  return "";
}

void ButtonFace(QPainter& p, const QRectF& r, Look look) {
  // Only the hover and pressed looks, plain or disabled, get a face; Normal and Disabled show the
  // glyph alone on transparent.
  const bool hover = look == Look::Hover || look == Look::HoverDisabled;
  const bool pressed = look == Look::Pressed || look == Look::PressedDisabled;
  if (!hover && !pressed) return;
  // The smaller of 4 and a quarter of the height; every button drawn here is at least 22 high, so
  // the radius is always 4.
  const double radius = std::min(4.0, r.height() / 4);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  if (hover) {
    g.setColorAt(0, QColor(255, 255, 255, 245));
    g.setColorAt(0.5, QColor(240, 246, 254, 235));
    g.setColorAt(1, QColor(214, 230, 250, 235));
    p.setPen(QPen(QColor(112, 152, 212), 1));
  } else {
    g.setColorAt(0, QColor(164, 196, 238, 240));
    g.setColorAt(1, QColor(196, 218, 246, 240));
    p.setPen(QPen(QColor(82, 122, 188), 1));
  }
  p.setBrush(g);
  // A half-pixel inset puts the 1-px outline on pixel centres so it stays sharp.
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.setBrush(Qt::NoBrush);
  // Inner ring one pixel further in: white on hover, blue when pressed.
  p.setPen(QPen(pressed ? QColor(120, 156, 210, 160) : QColor(255, 255, 255, 200), 1));
  p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
}

// One state of a button: its face, and the glyph scaled into the box inside `inset`.
QImage Button(int w, int h, double inset, const Glyph& glyph, Look look) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Begin(p);
  ButtonFace(p, QRectF(0, 0, w, h), look);
  // Glyph box size: back at 30 by 30 with inset 6 gets 18 px at scale 1.125; the 16 by 24 dropdown
  // with inset 0 gets 16 px at scale 1, centred 4 px down.
  const double size = std::min(w, h) - 2 * inset;
  // The glyph goes on its own layer so that Faded greys only the glyph and never the face already
  // painted on img.
  QImage layer = Canvas(w, h);
  {
    // Painter g lives only inside this block, so it is finished with layer before the layer is
    // drawn.
    QPainter g(&layer);
    Begin(g);
    const bool pressed = look == Look::Pressed || look == Look::PressedDisabled;
    // Pressed looks move the glyph 1 px down.
    g.translate((w - size) / 2, (h - size) / 2 + (pressed ? 1 : 0));
    g.scale(size / 16, size / 16);
    glyph(g);
  }
  const bool disabled =
      look == Look::Disabled || look == Look::HoverDisabled || look == Look::PressedDisabled;
  // Disabled looks, including their hover and pressed forms, take the faded copy.
  p.drawImage(0, 0, disabled ? Faded(layer) : layer);
  return img;
}

void ButtonSet(const QString& key, int w, int h, double inset, const Glyph& glyph,
               std::initializer_list<Look> looks) {
  // One file per look, named key plus suffix plus .png.
  for (Look look : looks) Save(key + Suffix(look) + ".png", Button(w, h, inset, glyph, look));
}

// Look sets shared by the button kinds; the set chosen decides how many files a button gets, and
// the page id headers list one id per file.
constexpr auto kFourLooks = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
constexpr auto kThreeLooks = {Look::Normal, Look::Hover, Look::Pressed};
constexpr auto kSixLooks = {Look::Normal,   Look::Hover,         Look::Pressed,
                            Look::Disabled, Look::HoverDisabled, Look::PressedDisabled};

void DrawToolbar() {
  // Prefix shared by all the toolbar keys except the extension box, which has a key of its own.
  const QString t = "nimbo_theme_toolbar_control_";
  ButtonSet(t + "back", 30, 30, 6, GlyphBack, kFourLooks);
  ButtonSet(t + "forward", 30, 30, 6, GlyphForward, kFourLooks);
  ButtonSet(t + "stop", 28, 28, 6, GlyphStop, kFourLooks);
  ButtonSet(t + "reload", 28, 28, 6, GlyphReload, kThreeLooks);
  ButtonSet(t + "home", 28, 28, 6, GlyphHome, kThreeLooks);
  ButtonSet(t + "star", 28, 28, 6, GlyphStar, kFourLooks);
  ButtonSet(t + "restore", 28, 28, 6, GlyphRestore, kFourLooks);
  ButtonSet(t + "config_button", 28, 28, 6, GlyphGear, kThreeLooks);
  ButtonSet("nimbo_theme_toolbar_extension_box", 28, 28, 6, GlyphExtensions, kThreeLooks);
  // The dropdown is 16 by 24 with no inset, taller than it is wide, unlike the square buttons.
  ButtonSet(t + "location_dropdown_button", 16, 24, 0, GlyphDropdown, kFourLooks);
  ButtonSet(t + "switcher_chrome", 22, 22, 3, GlyphSwitchFast, kFourLooks);
  ButtonSet(t + "switcher_ie", 22, 22, 3, GlyphSwitchCompat, kFourLooks);
  ButtonSet(t + "switcher_ie9", 22, 22, 3, GlyphSwitchCompat9, kFourLooks);
  ButtonSet(t + "go", 24, 24, 5, GlyphGo, kThreeLooks);
  ButtonSet(t + "search_go", 24, 24, 5, GlyphSearch, kThreeLooks);
  // Only the security icons use all six looks.
  ButtonSet(t + "security_panel_icon", 22, 22, 3, GlyphShield, kSixLooks);
  ButtonSet(t + "pop_security_panel_icon", 22, 22, 3, GlyphShieldAlert, kSixLooks);
}

// ---- address and search fields ---------------------------------------------------

// A field's background drawn whole, then cut into left, centre and right pieces.
void FieldPieces(const QString& prefix, const char* left, const char* centre, const char* right,
                 int end, int height, double radius) {
  // Width of the straight centre piece.
  const int centreWidth = 8;
  // Width of the whole drawing: location fields (end 8) give 24 px and search fields (end 14) give
  // 36.
  const int w = 2 * end + centreWidth;
  QImage whole = Canvas(w, height);
  {
    QPainter p(&whole);
    Begin(p);
    // Half a pixel in for sharp lines, and 1.5 off the top and bottom to leave room for the light
    // line below. For the search field the height is 27 and the radius 13.5, exactly half, so its
    // ends are full semicircles.
    const QRectF r(0.5, 1.5, w - 1, height - 3);
    // Soft outer light below the field.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    // Drawn first and one pixel lower, so the field covers it except along the bottom.
    p.drawRoundedRect(r.translated(0, 1), radius, radius);
    QLinearGradient fill(0, r.top(), 0, r.bottom());
    fill.setColorAt(0, QColor(246, 249, 253));
    fill.setColorAt(0.25, Qt::white);
    fill.setColorAt(1, Qt::white);
    p.setPen(QPen(QColor(124, 156, 204), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    // Inner shadow along the top edge.
    p.setPen(QPen(QColor(150, 176, 214, 90), 1));
    p.setBrush(Qt::NoBrush);
    // max with 0 keeps the inner radius from going negative when the radius is under 1.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1), std::max(0.0, radius - 1));
  }
  // Each end piece is end pixels wide and must hold the whole corner curve: 8 against radius 4 for
  // the location field, 14 against 13.5 for the search field.
  Save(prefix + left + ".png", whole.copy(0, 0, end, height));
  Save(prefix + centre + ".png", whole.copy(end, 0, centreWidth, height));
  Save(prefix + right + ".png", whole.copy(end + centreWidth, 0, end, height));
}

void DrawFields() {
  const QString t = "nimbo_theme_toolbar_control_";
  FieldPieces(t, "location_bk_left", "location_bk_center", "location_bk_right", 8, 30, 4);
  FieldPieces(t, "searchbg_left", "searchbg_center", "searchbg_right", 14, 30, 13.5);
}

// ---- window caption buttons --------------------------------------------------------

QPainterPath CaptionShape(int w, int h, bool leftRound, bool rightRound) {
  // Flat top (the buttons hang from the window's top edge), rounded lower corners.
  const double r = 4;
  QPainterPath s;
  s.moveTo(0, 0);
  s.lineTo(w, 0);
  // Only the chosen lower corners curve, each with radius 4, drawn as a quadratic from the
  // straight edge.
  if (rightRound) {
    s.lineTo(w, h - r);
    s.quadTo(w, h, w - r, h);
  } else {
    s.lineTo(w, h);
  }
  if (leftRound) {
    s.lineTo(r, h);
    s.quadTo(0, h, 0, h - r);
  } else {
    s.lineTo(0, h);
  }
  s.closeSubpath();
  return s;
}

enum class Caption { Minimize, Maximize, Restore, Close };

void CaptionGlyph(QPainter& p, Caption kind, const QPointF& c) {
  // The lambda strokes the same glyph twice: once as a dark translucent copy 1 px lower, then in
  // white on top.
  auto stroke = [&](const QColor& colour, double dy) {
    p.setBrush(Qt::NoBrush);
    switch (kind) {
      case Caption::Minimize:
        p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(c.x() - 4.5, c.y() + 3.5 + dy), QPointF(c.x() + 4.5, c.y() + 3.5 + dy));
        break;
      case Caption::Maximize:
        p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Maximize: a window outline with a thicker title bar along its top.
        p.drawRect(QRectF(c.x() - 5, c.y() - 4 + dy, 10, 8));
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(c.x() - 5, c.y() - 3.4 + dy), QPointF(c.x() + 5, c.y() - 3.4 + dy));
        break;
      case Caption::Restore:
        p.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Restore: the back window's visible corner as a polyline, then the front window drawn
        // over it.
        p.drawPolyline(QPolygonF() << QPointF(c.x() - 2.5, c.y() - 3 + dy)
                                   << QPointF(c.x() - 2.5, c.y() - 5.5 + dy)
                                   << QPointF(c.x() + 5.5, c.y() - 5.5 + dy)
                                   << QPointF(c.x() + 5.5, c.y() + 0.5 + dy)
                                   << QPointF(c.x() + 3, c.y() + 0.5 + dy));
        p.drawRect(QRectF(c.x() - 5.5, c.y() - 2.5 + dy, 8.5, 7));
        break;
      case Caption::Close:
        p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() - 4, c.y() - 4 + dy), QPointF(c.x() + 4, c.y() + 4 + dy));
        p.drawLine(QPointF(c.x() + 4, c.y() - 4 + dy), QPointF(c.x() - 4, c.y() + 4 + dy));
        break;
    }
  };
  stroke(QColor(20, 50, 100, 150), 1);   // shadow
  stroke(Qt::white, 0);
}

QImage CaptionButton(int w, int h, Caption kind, Look look, bool leftRound, bool rightRound) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Begin(p);
  const QPainterPath shape = CaptionShape(w, h, leftRound, rightRound);
  QLinearGradient g(0, 0, 0, h);
  const bool close = kind == Caption::Close;
  // Normal falls to default, as would any other look. Close is red at rest and brighter on hover;
  // the other buttons rest as translucent white over the frame.
  switch (look) {
    case Look::Hover:
      g.setColorAt(0, close ? QColor(246, 150, 130) : QColor(160, 208, 252));
      g.setColorAt(0.45, close ? QColor(226, 84, 62) : QColor(92, 160, 236));
      g.setColorAt(1, close ? QColor(206, 52, 32) : QColor(70, 138, 226));
      break;
    case Look::Pressed:
      g.setColorAt(0, close ? QColor(190, 60, 40) : QColor(54, 104, 184));
      g.setColorAt(1, close ? QColor(150, 30, 18) : QColor(40, 84, 160));
      break;
    default:
      if (close) {
        g.setColorAt(0, QColor(232, 128, 110, 235));
        g.setColorAt(0.45, QColor(206, 72, 54, 235));
        g.setColorAt(1, QColor(184, 48, 32, 235));
      } else {
        g.setColorAt(0, QColor(255, 255, 255, 110));
        g.setColorAt(0.45, QColor(255, 255, 255, 46));
        g.setColorAt(1, QColor(255, 255, 255, 70));
      }
      break;
  }
  p.fillPath(shape, g);
  // Outline and inner light.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(28, 62, 118, 190), 1));
  p.drawPath(shape);
  // Maps x to 1.2 + x(w-2.4)/w and y to y(h-1.2)/h: for a 28 by 20 button the shape's right edge
  // lands at 26.8 and its foot at 18.8, giving an inner outline inside the dark one.
  const QTransform inner = QTransform::fromTranslate(1.2, 0).scale((w - 2.4) / w, (h - 1.2) / h);
  p.setPen(QPen(QColor(255, 255, 255, look == Look::Pressed ? 50 : 120), 1));
  p.drawPath(inner.map(shape));
  // Glyph centred half a pixel above the middle.
  CaptionGlyph(p, kind, QPointF(w / 2.0, h / 2.0 - 0.5));
  return img;
}

void DrawCaptionButtons() {
  struct Item {
    const char* key;
    Caption kind;
    int width;
    bool leftRound, rightRound;
  };
  // Minimize rounds its lower left and close its lower right: the two outer corners of the row.
  const Item items[] = {
      {"minimize", Caption::Minimize, 28, true, false},
      {"maximize", Caption::Maximize, 27, false, false},
      {"restore", Caption::Restore, 27, false, false},
      {"close", Caption::Close, 46, false, true},
  };
  // Every caption button is 20 high.
  const int h = 20;
  for (const Item& item : items) {
    const QString base = QString("nimbo_theme_opaqueframe_%1_button").arg(item.key);
    // Three looks plus a mask for each of four buttons, 16 files in all.
    for (Look look : kThreeLooks)
      Save(base + Suffix(look) + ".png",
           CaptionButton(item.width, h, item.kind, look, item.leftRound, item.rightRound));
    Save(base + "_mask.png",
         Mask(item.width, h, CaptionShape(item.width, h, item.leftRound, item.rightRound)));
  }
}

// ---- tabs ----------------------------------------------------------------------------

constexpr int kTabSide = 24;
// A whole tab is 64 wide, with 24-px ends and a 16-px centre. Each end covers the side slope and
// the corner out to x 18.5, so the centre piece holds only flat top.
constexpr int kTabCentre = 16;

// The outline of a whole tab of width w: sloped, rounded sides flaring into the strip's foot.
QPainterPath TabShape(double w, double top) {
  const double h = kTabStripHeight;
  QPainterPath s;
  s.moveTo(0, h);
  // The foot flares from x 0 to 8 over the bottom 6 px, the side climbs to x 12.5 at top+5, then
  // curves into the flat top at 18.5; the right side mirrors this from w.
  s.cubicTo(5, h, 7, h - 2, 8, h - 6);
  s.lineTo(12.5, top + 5);
  s.cubicTo(13.5, top + 1.2, 15, top, 18.5, top);
  s.lineTo(w - 18.5, top);
  s.cubicTo(w - 15, top, w - 13.5, top + 1.2, w - 12.5, top + 5);
  s.lineTo(w - 8, h - 6);
  s.cubicTo(w - 7, h - 2, w - 5, h, w, h);
  s.closeSubpath();
  return s;
}

QImage WholeTab(bool active) {
  const int w = 2 * kTabSide + kTabCentre;
  const int h = kTabStripHeight;
  // The active tab's top is 2 px higher than the inactive tab's.
  const double top = active ? 4.5 : 6.5;
  QImage img = Canvas(w, h);
  QPainter p(&img);
  Begin(p);
  const QPainterPath shape = TabShape(w, top);
  QLinearGradient g(0, top, 0, h);
  if (active) {
    g.setColorAt(0, QColor(252, 253, 255));
    g.setColorAt(0.55, QColor(243, 248, 254));
    // The active tab's foot ends in kToolbarTop, the colour of the toolbar image's first row.
    g.setColorAt(1, kToolbarTop);
  } else {
    g.setColorAt(0, QColor(255, 255, 255, 150));
    g.setColorAt(0.5, QColor(236, 244, 253, 110));
    g.setColorAt(1, QColor(214, 230, 250, 120));
  }
  p.fillPath(shape, g);
  // The outline runs up one side and down the other, never along the foot.
  QPainterPath edge;
  // The same curve as TabShape but left open, so no line is drawn along the foot.
  edge.moveTo(0, h);
  edge.cubicTo(5, h, 7, h - 2, 8, h - 6);
  edge.lineTo(12.5, top + 5);
  edge.cubicTo(13.5, top + 1.2, 15, top, 18.5, top);
  edge.lineTo(w - 18.5, top);
  edge.cubicTo(w - 15, top, w - 13.5, top + 1.2, w - 12.5, top + 5);
  edge.lineTo(w - 8, h - 6);
  edge.cubicTo(w - 7, h - 2, w - 5, h, w, h);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(active ? Alpha(kTabBorder, 220) : Alpha(kTabBorder, 150), 1));
  p.drawPath(edge);
  p.setPen(QPen(QColor(255, 255, 255, active ? 200 : 110), 1));
  p.drawPath(edge.translated(0, 1) & shape);
  if (!active) {
    // Background tabs stand on the strip's foot line.
    p.setPen(QPen(Alpha(kTabBorder, 170), 1));
    // Half a pixel above the bottom, so the 1-px line falls on the last row.
    p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
  }
  return img;
}

void DrawTabs() {
  for (bool active : {true, false}) {
    const QImage whole = WholeTab(active);
    const QString base = active ? "nimbo_theme_active_tab_" : "nimbo_theme_inactive_tab_";
    // Cuts at x 24 and x 40 of the 64-px tab.
    const QImage pieces[3] = {whole.copy(0, 0, kTabSide, kTabStripHeight),
                              whole.copy(kTabSide, 0, kTabCentre, kTabStripHeight),
                              whole.copy(kTabSide + kTabCentre, 0, kTabSide, kTabStripHeight)};
    const char* names[3] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
      Save(base + names[i] + ".png", pieces[i]);
      // The _reverse copy is flipped top to bottom, not left to right; each tab kind gives six
      // files.
      Save(base + names[i] + "_reverse.png", pieces[i].mirrored(false, true));
    }
  }
}

QPainterPath NewTabShape() {
  // A slanted button, as wide as it looks on a tab strip of 34 px.
  QPainterPath s;
  // A slanted, rounded shape in a 34 by 26 image: its top runs from x 5.5 to 24 at y 4.5 and its
  // bottom from x 10 to 28.5 at y 21.5.
  s.moveTo(5.5, 4.5);
  s.lineTo(24, 4.5);
  s.quadTo(26.5, 4.5, 27.2, 7);
  s.lineTo(30.6, 18.5);
  s.quadTo(31.2, 21.5, 28.5, 21.5);
  s.lineTo(10, 21.5);
  s.quadTo(7.5, 21.5, 6.8, 19);
  s.lineTo(3.4, 7.5);
  s.quadTo(2.8, 4.5, 5.5, 4.5);
  s.closeSubpath();
  return s;
}

QImage NewTabButton(Look look) {
  QImage img = Canvas(34, 26);
  QPainter p(&img);
  Begin(p);
  const QPainterPath shape = NewTabShape();
  QLinearGradient g(0, 4.5, 0, 21.5);
  switch (look) {
    case Look::Hover:
      g.setColorAt(0, QColor(255, 255, 255, 250));
      g.setColorAt(1, QColor(226, 238, 252, 240));
      break;
    case Look::Pressed:
      g.setColorAt(0, QColor(170, 200, 240, 240));
      g.setColorAt(1, QColor(200, 220, 248, 240));
      break;
    default:
      g.setColorAt(0, QColor(255, 255, 255, 170));
      g.setColorAt(1, QColor(220, 234, 252, 120));
      break;
  }
  p.fillPath(shape, g);
  p.setPen(QPen(Alpha(kTabBorder, 180), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  // Plus sign centred at (17, 13), 0.6 lower when pressed.
  const QPointF c(17, 13 + (look == Look::Pressed ? 0.6 : 0));
  // Two passes: a white plus 1 px lower first, then the kGlyph plus on top.
  for (int pass = 0; pass < 2; ++pass) {
    p.setPen(pass ? QPen(kGlyph, 2.2, Qt::SolidLine, Qt::RoundCap)
                  : QPen(QColor(255, 255, 255, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
    const double dy = pass ? 0 : 1;
    p.drawLine(QPointF(c.x() - 4, c.y() + dy), QPointF(c.x() + 4, c.y() + dy));
    p.drawLine(QPointF(c.x(), c.y() - 4 + dy), QPointF(c.x(), c.y() + 4 + dy));
  }
  return img;
}

void DrawNewTabButtons() {
  // The mask is made from the same shape as the buttons.
  const QImage images[4] = {NewTabButton(Look::Normal), NewTabButton(Look::Hover),
                            NewTabButton(Look::Pressed), Mask(34, 26, NewTabShape())};
  const char* suffixes[4] = {"", "_hover", "_pressed", "_mask"};
  for (int i = 0; i < 4; ++i) {
    Save(QString("nimbo_theme_newtab_button%1.png").arg(suffixes[i]), images[i]);
    // Each image also gets a _reverse copy flipped top to bottom, 8 files in all.
    Save(QString("nimbo_theme_newtab_button_reverse%1.png").arg(suffixes[i]),
         images[i].mirrored(false, true));
  }
}

QImage TabCloseButton(Look look) {
  QImage img = Canvas(16, 16);
  QPainter p(&img);
  Begin(p);
  QColor cross(96, 108, 128);
  // Any look except Normal gets the red disc, brighter for hover than for pressed; only the three
  // looks of kThreeLooks are drawn.
  if (look != Look::Normal) {
    QRadialGradient g(QPointF(7, 6), 9);
    g.setColorAt(0, look == Look::Hover ? QColor(244, 120, 100) : QColor(190, 56, 40));
    g.setColorAt(1, look == Look::Hover ? QColor(214, 60, 44) : QColor(150, 34, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(8, 8), 7, 7);
    cross = Qt::white;
  }
  p.setPen(QPen(cross, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
  p.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
  return img;
}

void DrawTabCloseButtons() {
  for (Look look : kThreeLooks)
    Save(QString("nimbo_theme_tab_close_button%1.png").arg(Suffix(look)), TabCloseButton(look));
  QPainterPath disc;
  disc.addEllipse(QPointF(8, 8), 7, 7);
  // The mask disc matches the radius-7 disc that the hover and pressed looks draw.
  Save("nimbo_theme_tab_close_button_mask.png", Mask(16, 16, disc));
}

// ---- backgrounds -----------------------------------------------------------------

constexpr int kFrameWidth = 256;
// Size of the frame image; Streaks repeats its bands every kFrameWidth, so the image tiles
// sideways.
constexpr int kFrameHeight = 200;

// Soft diagonal streaks of light that repeat every kFrameWidth pixels.
void Streaks(QPainter& p, int width, int height, int strength) {
  struct Streak {
    double x, w;
    int a;
  };
  const Streak streaks[] = {{18, 38, 26}, {70, 14, 20}, {120, 56, 16}, {196, 22, 24}};
  for (const Streak& s : streaks) {
    // Each band is also drawn one image width to each side, so the part of a band that slants off
    // one edge comes back on the other. The first streak at height 200 runs from x 18..56 at the
    // top to -92..-54 at the foot, and its copy at +256 fills 164..202 there.
    for (int shift : {-width, 0, width}) {
      QPainterPath band;
      const double x = s.x + shift;
      band.moveTo(x, 0);
      band.lineTo(x + s.w, 0);
      // Bands lean left by 0.55 of the height across the image.
      band.lineTo(x + s.w - height * 0.55, height);
      band.lineTo(x - height * 0.55, height);
      band.closeSubpath();
      QLinearGradient g(0, 0, 0, height);
      // Alpha is scaled by strength as a percentage and fades to nothing 70% of the way down.
      g.setColorAt(0, QColor(255, 255, 255, s.a * strength / 100));
      g.setColorAt(0.7, QColor(255, 255, 255, 0));
      p.fillPath(band, g);
    }
  }
}

QImage FrameImage() {
  // No Canvas here: the gradient fills every pixel, so the image is opaque.
  QImage img(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  Begin(p);
  QLinearGradient g(0, 0, 0, kFrameHeight);
  g.setColorAt(0, kFrameTop);
  // kFrameTop at the top, 70% of the way to kFrame by 30% down, and kFrame from 60% down.
  g.setColorAt(0.3, Mix(kFrameTop, kFrame, 0.7));
  g.setColorAt(0.6, kFrame);
  g.setColorAt(1, kFrame);
  p.fillRect(img.rect(), g);
  Streaks(p, kFrameWidth, kFrameHeight, 100);
  // A thin light line at the very top of the window.
  p.fillRect(QRectF(0, 0, kFrameWidth, 1), QColor(255, 255, 255, 90));
  return img;
}

QImage ToolbarImage() {
  // A narrow 16 by 128 strip of vertical gradient.
  QImage img(16, 128, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 128);
  g.setColorAt(0, kToolbarTop);
  // At 38 px the colour is 80% of the way to kToolbar, (215, 229, 247); it is kToolbar from 60 px
  // down.
  g.setColorAt(38.0 / 128, Mix(kToolbarTop, kToolbar, 0.8));
  g.setColorAt(60.0 / 128, kToolbar);
  g.setColorAt(1, kToolbar);
  p.fillRect(img.rect(), g);
  return img;
}

QImage TabStripImage() {
  // Behind the tabs: the frame's upper part with a soft shade at the strip's foot.
  QImage img(16, kTabStripHeight, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  const QImage frame = FrameImage();
  // Stretches the frame's first column, rows 0 to 33, across 16 px, so the strip matches the top
  // of the frame image.
  p.drawImage(QRect(0, 0, 16, kTabStripHeight), frame, QRect(0, 0, 1, kTabStripHeight));
  QLinearGradient g(0, kTabStripHeight - 8, 0, kTabStripHeight);
  g.setColorAt(0, QColor(20, 50, 110, 0));
  g.setColorAt(1, QColor(20, 50, 110, 36));
  // A dark shade over the bottom 8 px, rising to alpha 36.
  p.fillRect(QRect(0, kTabStripHeight - 8, 16, 8), g);
  return img;
}

QImage SeparatorImage() {
  // Two columns: the separator colour fading out at both ends, and beside it a white highlight
  // strongest in the middle.
  QImage img = Canvas(2, 18);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 18);
  g.setColorAt(0, Alpha(kSeparator, 0));
  g.setColorAt(0.3, kSeparator);
  g.setColorAt(0.7, kSeparator);
  g.setColorAt(1, Alpha(kSeparator, 0));
  p.fillRect(QRect(0, 0, 1, 18), g);
  QLinearGradient w(0, 0, 0, 18);
  w.setColorAt(0, QColor(255, 255, 255, 0));
  w.setColorAt(0.5, QColor(255, 255, 255, 220));
  w.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(QRect(1, 0, 1, 18), w);
  return img;
}

// A strip of square frames: a spinning arc for loading, a slower, grey one for waiting.
QImage Throbber(bool loading) {
  // 24 frames of 16 px side by side, 384 by 16.
  const int size = 16, frames = 24;
  QImage img = Canvas(size * frames, size);
  QPainter p(&img);
  Begin(p);
  for (int i = 0; i < frames; ++i) {
    const QPointF c(i * size + 8, 8);
    const QRectF ring(c.x() - 5.8, c.y() - 5.8, 11.6, 11.6);
    p.setBrush(Qt::NoBrush);
    // Each frame first draws a faint full ring as a track.
    p.setPen(QPen(loading ? Alpha(kNtpHeader, 50) : QColor(140, 150, 166, 60), 2.2));
    p.drawEllipse(ring);
    // 15° per frame, 360° over 24 frames. Loading steps clockwise and draws a 110° clockwise arc;
    // waiting steps counter-clockwise and draws an 80° arc.
    const double start = loading ? 90 - i * 15.0 : 90 + i * 15.0;
    QPainterPath arc;
    arc.arcMoveTo(ring, start);
    arc.arcTo(ring, start, loading ? -110 : 80);
    p.setPen(QPen(loading ? kNtpHeader : QColor(118, 130, 150), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
  }
  return img;
}

// The emblem: a crow's head in profile, looking right, in a blue disc.
void Emblem(QPainter& p, const QRectF& box) {
  p.save();
  p.translate(box.topLeft());
  // Drawn on a 64 by 64 grid scaled into box.
  p.scale(box.width() / 64, box.height() / 64);
  QPainterPath disc;
  disc.addEllipse(QPointF(32, 32), 29, 29);
  QRadialGradient sky(QPointF(24, 16), 54);
  sky.setColorAt(0, QColor(150, 202, 252));
  sky.setColorAt(0.55, kNtpHeader);
  sky.setColorAt(1, QColor(32, 84, 166));
  p.fillPath(disc, sky);
  p.save();
  // Clipped to the disc, so the head's neck and lower edge are cut along its circle.
  p.setClipPath(disc);
  QPainterPath head;
  head.moveTo(12, 64);
  head.cubicTo(10, 46, 13, 26, 27, 19);
  head.cubicTo(35, 15, 43, 16, 46.5, 20.5);
  head.quadTo(58, 22.5, 63, 31.5);     // upper bill, curving down to the tip
  head.quadTo(56, 32.5, 48, 35);       // lower bill
  head.cubicTo(46.5, 39, 43, 41.5, 40, 44);
  // Ruffled throat feathers.
  head.lineTo(41.5, 47);
  head.lineTo(37.5, 47.5);
  head.lineTo(39, 51);
  head.lineTo(35, 51);
  head.lineTo(36, 55);
  head.cubicTo(36, 60, 38, 62, 40, 64);
  head.closeSubpath();
  QLinearGradient ink(0, 16, 0, 64);
  ink.setColorAt(0, QColor(44, 58, 90));
  ink.setColorAt(1, QColor(12, 18, 36));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(head);
  // Blue sheen along the crown and the bill.
  QPainterPath sheen;
  sheen.moveTo(17, 40);
  sheen.cubicTo(18, 29, 24, 22.5, 33, 21);
  sheen.cubicTo(26, 25, 21, 31, 19.5, 41);
  sheen.closeSubpath();
  p.setBrush(QColor(120, 170, 240, 120));
  p.drawPath(sheen);
  p.setPen(QPen(QColor(150, 190, 245, 140), 0.9));
  p.setBrush(Qt::NoBrush);
  QPainterPath bill;
  bill.moveTo(48, 23.4);
  bill.quadTo(56.5, 25.4, 61, 30.6);
  p.drawPath(bill);
  // Ends the clip; the eye and the rim below are drawn unclipped.
  p.restore();
  // Eye.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 220, 255));
  // Eye: a pale ring, a dark pupil set a little forward, and a white glint.
  p.drawEllipse(QPointF(39.5, 24.5), 2.8, 2.8);
  p.setBrush(QColor(8, 12, 26));
  p.drawEllipse(QPointF(40, 24.5), 1.8, 1.8);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(40.6, 23.8), 0.6, 0.6);
  // Rim.
  p.setBrush(Qt::NoBrush);
  // Rim: a white ring on the disc's edge and a thin blue one just outside it.
  p.setPen(QPen(QColor(255, 255, 255, 235), 2.5));
  p.drawEllipse(QPointF(32, 32), 29, 29);
  p.setPen(QPen(QColor(30, 76, 150, 160), 1));
  p.drawEllipse(QPointF(32, 32), 30.6, 30.6);
  // Restores the caller's transform.
  p.restore();
}

QImage LogoImage() {
  QImage img = Canvas(240, 72);
  QPainter p(&img);
  Begin(p);
  Emblem(p, QRectF(4, 4, 64, 64));
  // If this family is missing, Qt picks another, so the word's look depends on the fonts of the
  // machine that runs this.
  QFont font("DejaVu Sans");
  font.setPixelSize(38);
  font.setBold(true);
  QPainterPath word;
  // The text becomes a path, with its baseline at y 50 starting at x 80, right of the emblem.
  word.addText(80, 50, font, "Corvid");
  QLinearGradient g(0, 18, 0, 52);
  g.setColorAt(0, QColor(58, 124, 214));
  g.setColorAt(1, kNtpLink);
  // A wide white stroke first, then the gradient fill over it, which leaves a white halo.
  p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(word);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(word);
  // A swoosh under the word.
  QPainterPath swoosh;
  // A thin crescent under the word, from x 82 to 232.
  swoosh.moveTo(82, 60);
  swoosh.cubicTo(130, 54, 180, 54, 232, 60);
  swoosh.cubicTo(180, 57.5, 130, 58, 82, 62);
  swoosh.closeSubpath();
  p.setBrush(Alpha(kNtpHeader, 200));
  p.drawPath(swoosh);
  return img;
}

// A small picture of a browser window wearing the theme, for the theme list.
QImage PreviewImage() {
  const int w = 240, h = 150;
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Begin(p);
  QPainterPath window;
  window.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
  // Everything until setClipping(false) stays inside the window's rounded outline.
  p.setClipPath(window);
  const QImage frame = FrameImage();
  // The whole frame image is squeezed into 240 by 150.
  p.drawImage(QRect(0, 0, w, h), frame, QRect(0, 0, kFrameWidth, kFrameHeight));
  // Caption buttons.
  const QImage close = CaptionButton(46, 20, Caption::Close, Look::Normal, false, true);
  // Caption buttons at half size, placed from the right: close 23 wide ending 6 px from the edge,
  // then maximize and minimize at 14 wide each.
  p.drawImage(QRectF(w - 6 - 23, 0, 23, 10), close);
  const QImage max = CaptionButton(27, 20, Caption::Maximize, Look::Normal, false, false);
  p.drawImage(QRectF(w - 6 - 23 - 14, 0, 14, 10), max);
  const QImage min = CaptionButton(28, 20, Caption::Minimize, Look::Normal, true, false);
  p.drawImage(QRectF(w - 6 - 23 - 28, 0, 14, 10), min);
  // Tabs, at half size.
  const QImage inactive = WholeTab(false);
  const QImage active = WholeTab(true);
  // Tabs at half height, 17 px, starting at y 6.
  const double tabTop = 6, tabH = kTabStripHeight / 2.0;
  // Draws the ends at half width, 12 px, and stretches the centre piece over the rest of the
  // width.
  auto drawTab = [&](const QImage& tab, double x, double width) {
    const double side = kTabSide / 2.0;
    p.drawImage(QRectF(x, tabTop, side, tabH), tab, QRectF(0, 0, kTabSide, kTabStripHeight));
    p.drawImage(QRectF(x + side, tabTop, width - 2 * side, tabH), tab,
                QRectF(kTabSide, 0, kTabCentre, kTabStripHeight));
    p.drawImage(QRectF(x + width - side, tabTop, side, tabH), tab,
                QRectF(kTabSide + kTabCentre, 0, kTabSide, kTabStripHeight));
  };
  // The inactive tab is drawn first, so the active one drawn after it overlaps it from x 62 to 70.
  drawTab(inactive, 62, 66);
  drawTab(active, 6, 64);
  const QImage newTab = NewTabButton(Look::Normal);
  p.drawImage(QRectF(126, tabTop + 4, 17, 13), newTab);
  // Tab titles as soft bars.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 120));
  p.drawRoundedRect(QRectF(22, tabTop + 8, 30, 3), 1.5, 1.5);
  p.setBrush(QColor(64, 64, 64, 90));
  p.drawRoundedRect(QRectF(78, tabTop + 9, 30, 3), 1.5, 1.5);
  p.setBrush(kNtpHeader);
  p.drawEllipse(QPointF(17, tabTop + 9.5), 2.5, 2.5);
  // Toolbar.
  const double barTop = tabTop + tabH;
  const QImage toolbar = ToolbarImage();
  // The top 44 rows of the toolbar image go into 22 px: half scale, like the tabs.
  p.drawImage(QRectF(0, barTop, w, 22), toolbar, QRectF(0, 0, 16, 44));
  const QImage back = Button(30, 30, 6, GlyphBack, Look::Normal);
  const QImage fwd = Button(30, 30, 6, GlyphForward, Look::Normal);
  const QImage reload = Button(28, 28, 6, GlyphReload, Look::Normal);
  p.drawImage(QRectF(4, barTop + 3, 15, 15), back);
  p.drawImage(QRectF(20, barTop + 3, 15, 15), fwd);
  p.drawImage(QRectF(36, barTop + 4, 14, 14), reload);
  // Address and search fields.
  auto field = [&](double x, double width, double radius) {
    const QRectF r(x, barTop + 4.5, width, 13);
    p.setPen(QPen(QColor(124, 156, 204), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, radius, radius);
  };
  field(54, 120, 2.5);
  field(180, 54, 6.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(19, 50, 138, 110));
  p.drawRoundedRect(QRectF(60, barTop + 9.5, 52, 3), 1.5, 1.5);
  // Separator below the toolbar, then the new tab page.
  const double pageTop = barTop + 22;
  p.fillRect(QRectF(0, pageTop - 1, w, 1), kSeparator);
  p.fillRect(QRectF(3, pageTop, w - 6, h - pageTop - 3), Qt::white);
  const QImage logo = LogoImage();
  // The logo at 68/240 of its size: 240 by 72 becomes 68 by 20.4.
  p.drawImage(QRectF(86, pageTop + 8, 68, 20.4), logo);
  // Eight tiles 44 by 30, spaced 52 across and 36 down; the second tile of the top row has a
  // header-coloured outline.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      const QRectF cell(22 + col * 52, pageTop + 34 + row * 36, 44, 30);
      p.setPen(QPen(row == 0 && col == 1 ? kNtpHeader : kNtpSection, 1.5));
      p.setBrush(QColor(247, 250, 255));
      p.drawRoundedRect(cell, 2, 2);
      p.setPen(Qt::NoPen);
      p.setBrush(Alpha(kNtpSection, 255));
      p.drawRect(cell.adjusted(4, 4, -4, -10));
      p.setBrush(Alpha(kNtpLink, 120));
      p.drawRect(QRectF(cell.left() + 4, cell.bottom() - 6, 24, 2));
    }
  }
  // Clipping is turned off so the outline is drawn whole, not cut in half by its own path.
  p.setClipping(false);
  p.setPen(QPen(QColor(30, 70, 140), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(window);
  return img;
}

void DrawBackgrounds() {
  Save("theme_frame_default.png", FrameImage());
  Save("theme_toolbar_default.png", ToolbarImage());
  Save("srcollbar.png", TabStripImage());
  Save("separator.png", SeparatorImage());
  Save("loading.png", Throbber(true));
  Save("waiting.png", Throbber(false));
  Save("IDR_PRODUCT_LOGO.png", LogoImage());
  Save("preview.png", PreviewImage());
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument is accepted; anything else prints the usage line and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_template OUTPUT_FOLDER\n");
    return 2;
  }
  // Text needs the font database, which needs a GUI application; no display is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A runtime folder is made only when the variable is empty: a per-user folder under /tmp with
  // mode 0700. If it already exists from an earlier run, mkdir fails and the folder is used as it
  // is.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QByteArray runtime = "/tmp/corvid-build-runtime-" + QByteArray::number(getuid());
    mkdir(runtime.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", runtime);
  }
  // Must come after both variables are set, because the application reads them when it starts.
  QGuiApplication app(argc, argv);
  gOutput = QString::fromLocal8Bit(argv[1]);
  // mkpath also makes missing parent folders, and succeeds if the folder already exists.
  if (!QDir().mkpath(gOutput)) {
    std::fprintf(stderr, "draw_template: cannot create %s\n", argv[1]);
    return 1;
  }
  // Each group draws from scratch, so the order only affects which files are written first.
  DrawBackgrounds();
  DrawToolbar();
  DrawFields();
  DrawCaptionButtons();
  DrawTabs();
  DrawNewTabButtons();
  DrawTabCloseButtons();
  // Any failed write gives exit code 1, after every image has been tried.
  if (gFailed) return 1;
  // A full run prints 120: 8 backgrounds, 66 toolbar buttons, 6 field pieces, 16 caption images,
  // 12 tab pieces, 8 new-tab images and 4 close images.
  std::printf("draw_template: %d images\n", gWritten);
  return 0;
}
