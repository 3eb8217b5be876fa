#include "livepreview/preview_window.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "livepreview/accessible.h"
#include "livepreview/painter.h"
#include "platform/win.h"
#include "theme/document.h"
#include "theme/document_events.h"
#include "theme/history.h"
#include "theme/globals.h"

namespace {

constexpr int kAnimationMilliseconds = 60;

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

LivePreviewWindow::LivePreviewWindow(QWidget* parent, LivePreviewHost host)
    : QWidget(parent, Qt::Window), host_(std::move(host)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  setMinimumSize(320, 240);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  // The line under the mock: the missing images at the left, the palette at the right.
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 4, 0);
  line->setSpacing(4);
  problems_ = new QPushButton(this);
  problems_->setFlat(true);
  problems_->setFixedHeight(kPreviewLineHeight);
  problems_->setFocusPolicy(Qt::NoFocus);
  problems_->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
  line->addWidget(problems_, 1);
  paletteStatus_ = new QLabel(this);
  paletteStatus_->setFixedHeight(kPreviewLineHeight);
  paletteStatus_->hide();
  line->addWidget(paletteStatus_);
  swatchRow_ = new QWidget(this);
  auto* swatchLayout = new QHBoxLayout(swatchRow_);
  swatchLayout->setContentsMargins(0, 0, 0, 0);
  swatchLayout->setSpacing(2);
  line->addWidget(swatchRow_);
  layout->addLayout(line);
  connect(problems_, &QPushButton::clicked, this, [this] { ShowProblems(); });
  animation_.setInterval(kAnimationMilliseconds);
  connect(&animation_, &QTimer::timeout, this, [this] { Animate(); });
  // Whether the program is active comes with every change of it to the application.
  active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
  qApp->installEventFilter(this);
  // Every save, failed save and file change of the theme: the scene is built again.
  // The note of the history's start stands in the line until the first save.
  note_ = TakeHistoryNote();
  observer_ = AddDocumentObserver([this](const DocumentEvent& event) {
    if (event.kind == DocumentEventKind::kSaved) note_.clear();
    if (event.kind != DocumentEventKind::kFileChanging) Refresh();
  });
  Refresh();
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { FolderChanged(); });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { FolderChanged(); });
  InstallLivePreviewAccessibility();
}

LivePreviewWindow::~LivePreviewWindow() {
  qApp->removeEventFilter(this);
  RemoveDocumentObserver(observer_);
}

void LivePreviewWindow::Refresh() {
  // A save that changes nothing drawn repaints nothing; a file read anew (a decode) may
  // have changed the pixels under an unchanged scene.
  const int decodes = images_.decodeCount();
  Scene scene = BuildPreviewScene(images_, input_);
  const bool changed = !(scene == scene_) || images_.decodeCount() != decodes;
  scene_ = std::move(scene);
  const std::wstring line = note_.empty() ? ProblemsLineText(scene_.problems.size()) : note_;
  problems_->setText(Q(line));
  problems_->setEnabled(!scene_.problems.empty());
  ShowPalette(ThemePalette(ThemeDocument, ThemeFolder, images_));
  UpdateAnimation();
  if (changed) update();
  WatchFolders(false);
}

void LivePreviewWindow::ShowPalette(std::vector<PaletteSwatch> palette) {
  if (palette == palette_) return;
  palette_ = std::move(palette);
  auto* row = static_cast<QHBoxLayout*>(swatchRow_->layout());
  while (QLayoutItem* item = row->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  swatches_.clear();
  for (size_t i = 0; i < palette_.size(); ++i) {
    const PaletteSwatch& swatch = palette_[i];
    // A gap between the two images' colours.
    if (i > 0 && palette_[i - 1].key != swatch.key) row->addSpacing(6);
    auto* button = new QPushButton(swatchRow_);
    button->setFixedSize(kSwatchSide, kSwatchSide);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #%1; border: 1px solid palette(mid); }")
                              .arg(Q(SwatchText(swatch.color))));
    button->setToolTip(Q(SwatchToolTip(swatch)));
    button->setAccessibleName(Q(SwatchToolTip(swatch)));
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, i] { CopySwatch(i); });
    swatches_.push_back(button);
  }
  swatchRow_->setVisible(!swatches_.empty());
}

void LivePreviewWindow::CopySwatch(size_t index) {
  if (index >= palette_.size()) return;
  const Rgb color = palette_[index].color;
  paletteStatus_->setText(Q(SetClipboardText(SwatchText(color)) ? SwatchCopiedText(color) : kSwatchNotCopiedText));
  paletteStatus_->show();
}

void LivePreviewWindow::FolderChanged() {
  Refresh();            // repaints only when what it shows changed
  WatchFolders(true);   // a file replaced by a rename, or come back, is watched afresh
}

void LivePreviewWindow::WatchFolders(bool afresh) {
  // The theme folder, and each image the scene names with its folder.
  QStringList wanted;
  if (!ThemeFolder.empty()) wanted << QDir(Q(ThemeFolder)).absolutePath();
  auto want = [&](const std::wstring& path) {
    if (path.empty()) return;
    const QFileInfo file(Q(path));
    wanted << file.absoluteFilePath() << file.absolutePath();
  };
  for (const SceneElement& e : scene_.elements) {
    want(e.imagePath);
    want(e.maskPath);
  }
  for (const ImageProblem& p : scene_.problems) want(p.path);
  wanted.sort();
  wanted.removeDuplicates();
  // An edit names the same files again: nothing to look at on the disk then.
  if (!afresh && wanted == watchedNames_) return;
  watchedNames_ = wanted;
  // Only what exists can be watched; the folder above tells when the rest comes.
  QStringList existing;
  for (const QString& path : wanted)
    if (QFileInfo::exists(path)) existing << path;
  const QStringList watched = watcher_.files() + watcher_.directories();
  QStringList gone, added;
  for (const QString& path : watched)
    if (!existing.contains(path)) gone << path;
  for (const QString& path : existing)
    if (!watched.contains(path)) added << path;
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  if (!added.isEmpty()) watcher_.addPaths(added);
}

bool LivePreviewWindow::Animated() const {
  return std::any_of(scene_.elements.begin(), scene_.elements.end(), [](const SceneElement& e) { return e.frames > 1; });
}

void LivePreviewWindow::UpdateAnimation() {
  // The spinners turn only while someone can see them: the window shown and not
  // minimized, the program active, and an animation in the scene.
  const bool run = isVisible() && !isMinimized() && active_ && Animated();
  if (run && !animation_.isActive())
    animation_.start();
  else if (!run && animation_.isActive())
    animation_.stop();
}

bool LivePreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::ApplicationStateChange) {
    active_ = static_cast<QApplicationStateChangeEvent*>(event)->applicationState() == Qt::ApplicationActive;
    UpdateAnimation();
  }
  return QWidget::eventFilter(watched, event);
}

void LivePreviewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateAnimation();
}

void LivePreviewWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  UpdateAnimation();
}

void LivePreviewWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) UpdateAnimation();
}

void LivePreviewWindow::SetInput(const SceneInput& input) {
  const bool changed = InputRedraws(input_, input);
  input_ = input;
  if (changed) Refresh();
}

void LivePreviewWindow::Animate() {
  // Only the animation frames move: the scene is not built again (no file is looked at).
  ++input_.animationFrame;
  if (!AdvanceAnimation(scene_, input_.animationFrame)) return;
  // Only where a frame moved is drawn anew.
  QRegion moved;
  for (const SceneElement& e : scene_.elements) {
    if (e.frames < 2) continue;
    const QPoint from = ToWidget(e.rect.x, e.rect.y), to = ToWidget(e.rect.right(), e.rect.bottom());
    moved += QRect(from, to).adjusted(-2, -2, 2, 2);
  }
  update(moved);
}

QRectF LivePreviewWindow::MockRect() const {
  const MockPlace mock = PlaceMock(width(), height(), kPreviewLineHeight);
  return QRectF(mock.x, mock.y, mock.width(), mock.height());
}

QPoint LivePreviewWindow::ToWidget(int sceneX, int sceneY) const {
  const QRectF r = MockRect();
  const double scale = r.width() / kSceneWidth;
  return QPoint(int(r.x() + (sceneX + 0.5) * scale), int(r.y() + (sceneY + 0.5) * scale));
}

std::optional<ScenePoint> LivePreviewWindow::ToScene(QPointF point) const {
  return MockPointAt(PlaceMock(width(), height(), kPreviewLineHeight), point.x(), point.y());
}

PreviewField LivePreviewWindow::FieldOf(const SceneElement& e) const { return PreviewFieldOf(host_, e); }

const SceneElement* LivePreviewWindow::ElementAt(QPoint point) const { return scene_.At(ToScene(point)); }

QRect LivePreviewWindow::WidgetRectOf(const SceneRect& r) const {
  const QRectF mock = MockRect();
  const double scale = mock.width() / kSceneWidth;
  return QRectF(mock.x() + r.x * scale, mock.y() + r.y * scale, r.w * scale, r.h * scale).toAlignedRect();
}

QString LivePreviewWindow::ToolTipAt(QPoint point) const {
  const SceneElement* e = ElementAt(point);
  return e ? ToolTipOf(*e) : QString();
}

QString LivePreviewWindow::ToolTipOf(const SceneElement& e) const { return Q(PreviewToolTipText(e, FieldOf(e))); }

QString LivePreviewWindow::AccessibleNameOf(const SceneElement& e) const {
  return Q(PreviewAccessibleName(e, FieldOf(e)));
}

bool LivePreviewWindow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, this);
    return true;
  }
  return QWidget::event(event);
}

void LivePreviewWindow::paintEvent(QPaintEvent* event) {
  ++paints_;
  QPainter p(this);
  p.fillRect(event->rect(), palette().window());
  const QRectF r = MockRect();
  const double scale = r.width() / kSceneWidth;
  p.translate(r.topLeft());
  p.scale(scale, r.height() / kSceneHeight);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.setClipRect(QRect(0, 0, kSceneWidth, kSceneHeight));
  // The part of the mock to draw: all of it, or where a spinner moved.
  const QRectF dirty = QRectF(event->rect()).translated(-r.topLeft());
  const SceneRect only{int(dirty.x() / scale) - 1, int(dirty.y() / scale) - 1, int(dirty.width() / scale) + 3,
                       int(dirty.height() / scale) + 3};
  PaintScene(p, scene_, images_, &only);
}

void LivePreviewWindow::mouseMoveEvent(QMouseEvent* event) {
  SetInput(MouseMoved(scene_, input_, ToScene(event->position()), event->buttons() & Qt::LeftButton));
}

void LivePreviewWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  SetInput(MousePressed(scene_, input_, ToScene(event->position())));
}

void LivePreviewWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::optional<ScenePoint> at = ToScene(event->position());
  SetInput(MouseReleased(scene_, input_, at));
  // A click may have moved or renamed the button under the mouse (maximize ↔ restore):
  // the new scene says what is hovered now.
  SetInput(MouseMoved(scene_, input_, at, false));
}

void LivePreviewWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  ShowFieldAt(host_, scene_, ToScene(event->position()));
}

void LivePreviewWindow::leaveEvent(QEvent*) { SetInput(MouseLeft(input_)); }

void LivePreviewWindow::closeEvent(QCloseEvent* event) {
  // Only a person closes this window: the main window's end deletes it without a close.
  if (host_.closedByUser) host_.closedByUser();
  QWidget::closeEvent(event);
}

void LivePreviewWindow::ShowProblems() { ShowPreviewProblems(scene_); }

// The theme's undo and redo answer here as they do in the main window.
void LivePreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    UndoFromPreview();
  } else if (event->matches(QKeySequence::Redo) ||
             (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
    RedoFromPreview();
  } else {
    QWidget::keyPressEvent(event);
  }
}
