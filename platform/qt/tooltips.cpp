// Tooltips made when the mouse rests on a control (a picture above lines of text, as
// rich text with the picture inlined as a PNG), and the clipboard's text.
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QWidget>

#include "platform/qt/window_internal.h"
#include "platform/test_hooks.h"
#include "platform/win.h"

using namespace platform_detail;

namespace {

// The object name by which SourceOf finds a widget's source among its children.
const char kSourceName[] = "corvid-tooltip-source";

// The tooltip as rich text: the picture, then the lines.
QString Markup(const ControlToolTip& tip) {
  // Empty text gives empty markup even when a picture is set; the event filter then shows no
  // tooltip.
  if (tip.text.empty()) return {};
  QString html = QStringLiteral("<html><body style=\"white-space: pre\">");
  const ImagePixels* picture = tip.picture.get();
  // The picture is used only when the pixel count matches: a 16×16 picture needs 256 argb entries;
  // otherwise only the text shows.
  if (picture && picture->width > 0 && picture->height > 0 &&
      picture->argb.size() == size_t(picture->width) * size_t(picture->height)) {
    // Each row is width × 4 bytes, one 32-bit pixel per entry.
    const QImage image(reinterpret_cast<const uchar*>(picture->argb.data()), picture->width, picture->height,
                       picture->width * 4, QImage::Format_ARGB32_Premultiplied);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    html += QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\"><br>")
                .arg(QString::fromLatin1(png.toBase64()))
                .arg(picture->width)
                .arg(picture->height);
  }
  // Escaping makes < and & show as written. Each newline becomes <br>, and the body's white-space:
  // pre keeps runs of spaces.
  html += ToQ(tip.text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return html + QStringLiteral("</body></html>");
}

// Kept as a child of the control's widget; answers its tooltip events.
class ToolTipSource : public QObject {
 public:
  // The widget is the QObject parent, so the source is deleted with the widget.
  ToolTipSource(QWidget* widget, std::function<ControlToolTip()> source) : QObject(widget), source_(std::move(source)) {
    setObjectName(QLatin1String(kSourceName));
    widget->installEventFilter(this);
  }
  // The function is called again on every hover, so the tooltip shows the state at that moment.
  ControlToolTip Make() const { return source_ ? source_() : ControlToolTip{}; }

 protected:
  // Every event but a tooltip passes through. A tooltip event is always consumed, so the widget's
  // own tooltip never shows.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    const QString html = Markup(Make());
    if (html.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), html, static_cast<QWidget*>(watched));
    }
    return true;
  }

 private:
  std::function<ControlToolTip()> source_;
};

ToolTipSource* SourceOf(QWidget* widget) {
  for (QObject* child : widget->children())
    if (child->objectName() == QLatin1String(kSourceName)) return static_cast<ToolTipSource*>(child);
  return nullptr;
}

}  // namespace

void SetControlToolTipSource(HWND control, std::function<ControlToolTip()> source) {
  Window* window = Live(control);
  QWidget* widget = window ? window->widget.data() : nullptr;
  if (!widget) return;
  // The old source is deleted first, so at most one source answers. An empty function only removes
  // the old one.
  delete SourceOf(widget);
  if (source) new ToolTipSource(widget, std::move(source));
}

ControlToolTip ControlToolTipForTests(HWND control) {
  Window* window = Live(control);
  QWidget* widget = window ? window->widget.data() : nullptr;
  ToolTipSource* source = widget ? SourceOf(widget) : nullptr;
  return source ? source->Make() : ControlToolTip{};
}

bool SetClipboardText(const std::wstring& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(ToQ(text));
  // Success is judged by reading the clipboard back.
  return clipboard->text() == ToQ(text);
}

std::wstring GetClipboardText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? FromQ(clipboard->text()) : std::wstring();
}
