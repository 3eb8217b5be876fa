#include "livepreview/preview_window.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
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
#include "theme/globals.h"
#include "theme/history.h"

namespace {

constexpr int kAnimationMilliseconds = 60;
constexpr wchar_t kPreviewCaption[] = L"实时预览";
constexpr wchar_t kFixedElementText[] = L"浏览器自己绘制，皮肤不能更改";

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

}  // namespace

std::wstring ProblemsLineText(size_t count) {
  if (count == 0) return L"所有图片均可正常显示";
  return std::to_wstring(count) + L" 张图片缺失或损坏（点击查看）";
}

LivePreviewWindow::LivePreviewWindow(QWidget* parent, LivePreviewHost host)
    : QWidget(parent, Qt::Window), host_(std::move(host)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  setMinimumSize(320, 240);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch(1);
  problems_ = new QPushButton(this);
  problems_->setFlat(true);
  problems_->setFixedHeight(kPreviewLineHeight);
  problems_->setFocusPolicy(Qt::NoFocus);
  problems_->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
  layout->addWidget(problems_);
  connect(problems_, &QPushButton::clicked, this, [this] { ShowProblems(); });
  animation_.setInterval(kAnimationMilliseconds);
  connect(&animation_, &QTimer::timeout, this, [this] { Animate(); });
  // Whether the program is active comes with every change of it to the application.
  active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
  qApp->installEventFilter(this);
  // Every save, failed save and file change of the theme: the scene is built again.
  observer_ = AddDocumentObserver([this](const DocumentEvent& event) {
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
  Scene scene = BuildScene(ThemeDocument, ThemeFolder, images_, input_);
  const bool changed = !(scene == scene_) || images_.decodeCount() != decodes;
  scene_ = std::move(scene);
  const std::wstring line = ProblemsLineText(scene_.problems.size());
  problems_->setText(Q(line));
  problems_->setEnabled(!scene_.problems.empty());
  UpdateAnimation();
  if (changed) update();
  WatchFolders(false);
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
  const double w = width(), h = std::max(1, height() - kPreviewLineHeight);
  const double scale = std::min(w / kSceneWidth, h / kSceneHeight);
  const double mw = kSceneWidth * scale, mh = kSceneHeight * scale;
  return QRectF((w - mw) / 2, (h - mh) / 2, mw, mh);
}

QPoint LivePreviewWindow::ToWidget(int sceneX, int sceneY) const {
  const QRectF r = MockRect();
  const double scale = r.width() / kSceneWidth;
  return QPoint(int(r.x() + (sceneX + 0.5) * scale), int(r.y() + (sceneY + 0.5) * scale));
}

std::optional<ScenePoint> LivePreviewWindow::ToScene(QPointF point) const {
  const QRectF r = MockRect();
  if (!r.contains(point)) return std::nullopt;
  const double scale = r.width() / kSceneWidth;
  return ScenePoint{int((point.x() - r.x()) / scale), int((point.y() - r.y()) / scale)};
}

PreviewField LivePreviewWindow::FieldOf(const SceneElement& e) const {
  if (e.key.empty() || !host_.fieldFor) return {};
  return host_.fieldFor(e.section, e.key);
}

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

namespace {

QString KeysOf(const SceneElement& e) {
  QString text = Q(ToWideString(e.key));
  if (!e.colorKey.empty()) text += QStringLiteral("，") + Q(ToWideString(e.colorKey));
  return text;
}

}  // namespace

QString LivePreviewWindow::ToolTipOf(const SceneElement& e) const {
  if (e.key.empty()) return Q(kFixedElementText);
  QString text = KeysOf(e);
  if (e.placeholder)
    text += Q(L"\n图片缺失或损坏（" + e.reason + L"）：") + Q(e.imagePath);
  else if (e.fill == ElementFill::kGlyph)
    text += Q(L"\n未指定图片，浏览器使用自带的图片");
  if (!e.lowContrast.empty()) text += Q(L"\n" + e.lowContrast);
  const PreviewField field = FieldOf(e);
  if (field.page >= 0)
    text += Q(L"\n在“") + Q(field.pageName) + Q(L"”页修改（双击前往）");
  else
    text += Q(L"\n没有页面修改此项");
  return text;
}

QString LivePreviewWindow::AccessibleNameOf(const SceneElement& e) const {
  if (e.key.empty()) return Q(kFixedElementText);
  const PreviewField field = FieldOf(e);
  return KeysOf(e) + (field.page >= 0 ? Q(L"（“") + Q(field.pageName) + Q(L"”页）") : Q(L"（没有页面修改此项）"));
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
  const SceneElement* e = EditedAt(scene_, ToScene(event->position()));
  if (!e || !host_.showField) return;
  const PreviewField field = FieldOf(*e);
  if (field.page >= 0) host_.showField(field);
}

void LivePreviewWindow::leaveEvent(QEvent*) { SetInput(MouseLeft(input_)); }

void LivePreviewWindow::closeEvent(QCloseEvent* event) {
  // Only a person closes this window: the main window's end deletes it without a close.
  if (host_.closedByUser) host_.closedByUser();
  QWidget::closeEvent(event);
}

void LivePreviewWindow::ShowProblems() {
  std::wstring text = std::to_wstring(scene_.problems.size()) + L" 张图片缺失或损坏：\n";
  for (const ImageProblem& p : scene_.problems) {
    text += L"\n" + ToWideString(p.key) + L"：";
    if (p.path.empty())
      text += L"没有指定文件名";
    else
      text += p.path + L"（" + PlaceholderReason(p.status) + L"）";
  }
  MessageBoxW(nullptr, text, kPreviewCaption, MB_OK);
}

// The theme's undo and redo answer here as they do in the main window.
void LivePreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) {
    UndoThemeChange();
  } else if (event->matches(QKeySequence::Redo) ||
             (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
    RedoThemeChange();
  } else {
    QWidget::keyPressEvent(event);
  }
}
