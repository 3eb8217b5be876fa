// Owner drawing on an item's surface, system colours, and the application icon.
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include "platform/qt/app_icon.h"
#include "platform/qt/window_internal.h"

using namespace platform_detail;

namespace {

// Channels are taken by the COLORREF macros, so the result is always opaque.
QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
// RECT's right and bottom are exclusive, so {0, 0, 10, 5} becomes a 10×5 QRect at the origin.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

bool FillRect(HDC dc, const RECT* rect, COLORREF color) {
  // Drawing needs a painter on the surface; a null surface, no painter or a null rect returns
  // false without drawing.
  if (!dc || !dc->p || !rect) return false;
  dc->p->fillRect(ToQRect(*rect), ToColor(color));
  return true;
}

bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags) {
  if (!dc || !dc->p || !rect) return false;
  QPalette palette = QApplication::palette();
  QColor shadow = palette.color(QPalette::Dark), light = palette.color(QPalette::Light);
  // Etched: a sunken outer line inside a raised inner one.
  QColor outerTopLeft = shadow, outerBottomRight = light;
  QColor innerTopLeft = light, innerBottomRight = shadow;
  // The low two edge bits choose the outer line and the next two the inner. Only 0x1 (raised
  // outer) changes the outer colours, using the darker Shadow role at bottom-right; every other
  // outer value keeps the sunken default.
  if ((edge & 0x3) == 0x1) {       // raised outer
    outerTopLeft = light;
    outerBottomRight = palette.color(QPalette::Shadow);
  }
  // Likewise only 0x8 changes the inner line; 0x4 or 0xC leave the raised default.
  if ((edge & 0xC) == 0x8) {       // sunken inner
    innerTopLeft = shadow;
    innerBottomRight = light;
  }
  QPainter* p = dc->p;
  p->save();
  // Without antialiasing, each 1-pixel line lands on whole pixels instead of blurring across two.
  p->setRenderHint(QPainter::Antialiasing, false);
  auto frame = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
    if (r.width() <= 0 || r.height() <= 0) return;
    // Each flag bit draws one side. QRect's right() and bottom() are the last pixel inside, so all
    // lines stay within the rect.
    if (flags & 0x1) p->fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);        // left
    if (flags & 0x2) p->fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);         // top
    if (flags & 0x4) p->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);   // right
    if (flags & 0x8) p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);  // bottom
  };
  QRect r = ToQRect(*rect);
  if (edge & 0x3) frame(r, outerTopLeft, outerBottomRight);
  // The inner frame is inset by one pixel; a rect 2 pixels wide leaves it zero width, and the
  // frame lambda then skips it.
  if (edge & 0xC) frame(r.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
  p->restore();
  return true;
}

// Returns the previous colour, or 0 for a null surface; the colour applies at the next DrawTextW.
COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!dc) return 0;
  COLORREF old = dc->textColor;
  dc->textColor = color;
  return old;
}

int SetBkMode(HDC dc, int mode) {
  if (!dc) return 0;
  int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}

int DrawTextW(HDC dc, const std::wstring& text, RECT* rect, unsigned format) {
  if (!dc || !dc->p || !rect) return 0;
  QPainter* p = dc->p;
  int flags = 0;
  // Vertical alignment follows DT_BOTTOM only on a single line; wrapped text always starts at the
  // top.
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop | Qt::TextWordWrap;
  }
  if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
  // Unless DT_NOPREFIX is given, '&' marks the next character as a mnemonic and is not drawn.
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  QString s = ToQ(text);
  QRect r = ToQRect(*rect);
  // The text bounds are measured before drawing. They serve both as the background area (the text
  // itself, not the whole rect) and as the returned height.
  QRect bounds = p->boundingRect(r, flags, s);
  p->save();
  if (dc->bkMode != TRANSPARENT) p->fillRect(bounds, ToColor(dc->bkColor));
  p->setPen(ToColor(dc->textColor));
  p->drawText(r, flags, s);
  p->restore();
  return bounds.height();
}

// Indices follow the Windows system-colour numbering; any index not listed falls back to the
// window background role.
COLORREF GetSysColor(int index) {
  QPalette palette = QApplication::palette();
  switch (index) {
    case 5: return FromColor(palette.color(QPalette::Base));              // COLOR_WINDOW
    case 8: return FromColor(palette.color(QPalette::Text));              // COLOR_WINDOWTEXT
    case 13: return FromColor(palette.color(QPalette::Highlight));        // COLOR_HIGHLIGHT
    case 14: return FromColor(palette.color(QPalette::HighlightedText));  // COLOR_HIGHLIGHTTEXT
    case COLOR_BTNFACE: return FromColor(palette.color(QPalette::Button));
    case 16: return FromColor(palette.color(QPalette::Dark));             // COLOR_BTNSHADOW
    case 17: return FromColor(palette.color(QPalette::Disabled, QPalette::Text));  // COLOR_GRAYTEXT
    case 18: return FromColor(palette.color(QPalette::ButtonText));       // COLOR_BTNTEXT
    case 20: return FromColor(palette.color(QPalette::Light));            // COLOR_BTNHIGHLIGHT
    default: return FromColor(palette.color(QPalette::Window));
  }
}

// Positive amounts grow the rect and negative ones shrink it: {10, 10, 20, 20} with dx 2, dy 1
// becomes {8, 9, 22, 21}.
bool InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return false;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return true;
}

// ---- the application icon -------------------------------------------------------

namespace {

QPixmap DrawAppIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  PaintAppIcon(&p, size);
  return pixmap;
}

}  // namespace

HICON LoadAppIcon(int resourceId) {
  // Only resource 127 is known; any other id returns null.
  if (resourceId != 127) return nullptr;
  // Built once on first use, with C++ static-initialisation guarding concurrent first calls; the
  // same Icon is returned to every caller and is never freed.
  static Icon* icon = [] {
    auto* i = new Icon;
    // Three sizes let Qt pick the nearest one for each place the icon shows.
    for (int size : {48, 32, 16}) i->icon.addPixmap(DrawAppIcon(size));
    return i;
  }();
  return icon;
}

void SetWindowIcon(HWND window, HICON icon) {
  Window* w = Live(window);
  if (!w || !w->widget || !icon) return;
  // The icon is set on the top-level window that holds the widget, not on the widget itself.
  w->widget->window()->setWindowIcon(icon->icon);
}
