/*
 * Exposes the live preview to Qt accessibility. A factory gives any LivePreviewWindow a
 * PreviewAccessible, whose children are the scene's drawn elements first, then the window's own
 * widget children. Each element child is an ElementAccessible, registered against a plain QObject
 * anchor parented to the window and made only when a child index is first asked for. It holds just
 * an index and reads the window's current scene on every call, so a rebuilt scene changes what it
 * reports. InstallLivePreviewAccessibility registers the factory only once per process.
 */
#include "livepreview/accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "livepreview/preview_window.h"

namespace {

// One drawn element, by its place in the scene's list: it reads the scene as it is
// now. It lives as long as its anchor, a plain object owned by the window, so Qt's
// cache of interfaces lets it go with the window.
class ElementAccessible : public QAccessibleInterface {
 public:
  ElementAccessible(LivePreviewWindow* window, QObject* anchor, int index)
      : window_(window), anchor_(anchor), index_(index) {}

  // Valid only while the window exists (the QPointer turns null once it is destroyed) and the
  // index lies inside the current scene, so an element whose scene shrank reports nothing rather
  // than reading past the list.
  bool isValid() const override { return window_ && index_ < int(window_->scene().elements.size()); }
  QObject* object() const override { return anchor_; }
  QWindow* window() const override { return window_ ? window_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const SceneElement& e = Element();
    if (t == QAccessible::Name) return window_->AccessibleNameOf(e);
    if (t == QAccessible::Description) return window_->ToolTipOf(e);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // WidgetRectOf gives the element's rectangle in widget coordinates; it is moved to screen
    // coordinates because accessibility rectangles are screen positions.
    const QRect local = window_->WidgetRectOf(Element().rect);
    return QRect(window_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override {
    return isValid() && Element().button ? QAccessible::Button : QAccessible::Graphic;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    // An invalid element, or one in a hidden window, reports only invisible, without touching the
    // scene.
    if (!isValid() || !window_->isVisible()) {
      s.invisible = true;
      return s;
    }
    const SceneElement& e = Element();
    s.disabled = e.state == ElementState::kDisabled;
    s.pressed = e.state == ElementState::kPressed;
    s.hotTracked = e.state == ElementState::kHover;
    return s;
  }

 private:
  const SceneElement& Element() const { return window_->scene().elements[size_t(index_)]; }

  QPointer<LivePreviewWindow> window_;
  QObject* anchor_;
  int index_;
};

// The window: its own children (the line under the mock) after the drawn elements.
class PreviewAccessible : public QAccessibleWidget {
 public:
  explicit PreviewAccessible(LivePreviewWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return Elements() + QAccessibleWidget::childCount(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    // Indices past the elements belong to the widget's own children, shifted down by the element
    // count: with 5 elements, index 6 is the widget's child 1.
    if (index >= Elements()) return QAccessibleWidget::child(index - Elements());
    // Anchors are made up to and including `index`, each registered with its interface exactly
    // once; they are kept when the scene shrinks, so a scene that grows again reuses them.
    while (int(anchors_.size()) <= index) {
      auto* anchor = new QObject(Preview());
      anchors_.push_back(anchor);
      QAccessible::registerAccessibleInterface(new ElementAccessible(Preview(), anchor, int(anchors_.size()) - 1));
    }
    return QAccessible::queryAccessibleInterface(anchors_[size_t(index)]);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    // Only anchors below the current element count match, so an anchor left over from a larger
    // scene is not reported as a child.
    for (size_t i = 0; i < anchors_.size() && int(i) < Elements(); ++i)
      if (child->object() == anchors_[i]) return int(i);
    const int own = QAccessibleWidget::indexOfChild(child);
    return own < 0 ? -1 : own + Elements();
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // Widget children are checked first because they lie over the mock; otherwise the element
    // under the point is found, and its index comes from its offset into the scene's element
    // vector.
    const QPoint local = Preview()->mapFromGlobal(QPoint(x, y));
    if (QWidget* own = Preview()->childAt(local)) return QAccessible::queryAccessibleInterface(own);
    const SceneElement* e = Preview()->ElementAt(local);
    if (!e) return nullptr;
    return child(int(e - Preview()->scene().elements.data()));
  }

 private:
  LivePreviewWindow* Preview() const { return static_cast<LivePreviewWindow*>(widget()); }
  int Elements() const { return int(Preview()->scene().elements.size()); }

  // Mutable because the const child() creates anchors on demand; the list only grows.
  mutable std::vector<QObject*> anchors_;   // children of the window
};

QAccessibleInterface* PreviewFactory(const QString&, QObject* object) {
  // Any other object gets nullptr, which leaves it to Qt's other factories.
  if (auto* window = dynamic_cast<LivePreviewWindow*>(object)) return new PreviewAccessible(window);
  return nullptr;
}

}  // namespace

void InstallLivePreviewAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(PreviewFactory);
    return true;
  }();
  (void)installed;
}
