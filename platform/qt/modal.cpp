// The seam for everything that waits on a person, and the Qt dialogs behind it.
#include <QColorDialog>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

#include "platform/common/command_line.h"
#include "platform/common/seam_backend.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/qt/window_internal.h"

using namespace platform_detail;

namespace {

// Null when the handle is not a live window or has no widget, so the dialog then opens without a
// parent.
QWidget* OwnerWidget(HWND owner) {
  Window* w = Live(owner);
  return w && w->widget ? w->widget->window() : nullptr;
}

ModalAnswer RealMessageBox(const ModalRequest& r) {
  QMessageBox box(OwnerWidget(r.owner));
  box.setWindowTitle(ToQ(r.caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQ(r.text));
  // The type keeps the button set in its low four bits and the icon in the next four; any icon
  // value not listed leaves the box without an icon.
  switch (r.type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // The given OK label is used if present, otherwise a fixed default label; the OK button is
  // always added.
  QPushButton* ok =
      box.addButton(r.okText.empty() ? QStringLiteral("确定") : ToQ(r.okText), QMessageBox::AcceptRole);
  QPushButton* cancel = nullptr;
  // Only the OK/Cancel button set adds a cancel button; every other button set shows OK plus any
  // extra buttons.
  if ((r.type & 0xF) == MB_OKCANCEL) cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
  std::vector<QPushButton*> extra;
  for (const std::wstring& text : r.buttons) extra.push_back(box.addButton(ToQ(text), QMessageBox::ActionRole));
  box.setDefaultButton(ok);
  // Escape and the close button act as Cancel when there is one, otherwise as OK.
  box.setEscapeButton(cancel ? cancel : ok);
  if (r.type & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
  ModalAnswer answer;
  // Any ending other than the cancel button reads as IDOK. The loop below overrides this for extra
  // buttons, numbered in the order of r.buttons, so the second extra button gives
  // kFirstExtraButton + 1.
  answer.button = cancel && box.clickedButton() == cancel ? IDCANCEL : IDOK;
  for (size_t i = 0; i < extra.size(); ++i)
    if (box.clickedButton() == extra[i]) answer.button = kFirstExtraButton + static_cast<int>(i);
  return answer;
}

ModalAnswer RealChooseColor(const ModalRequest& r) {
  // The COLORREF channels seed the dialog; alpha is not involved.
  QColorDialog dialog(QColor(GetRValue(r.color), GetGValue(r.color), GetBValue(r.color)), OwnerWidget(r.owner));
  if (!r.caption.empty()) dialog.setWindowTitle(ToQ(r.caption));
  ModalAnswer answer;
  // A rejected dialog returns the answer as default-constructed, with no colour set.
  if (dialog.exec() == QDialog::Accepted) {
    QColor c = dialog.selectedColor();
    answer.button = IDOK;
    answer.color = RGB(c.red(), c.green(), c.blue());
  }
  return answer;
}

// Runs a file or folder dialog; OK with the first path chosen, or Cancel.
ModalAnswer RunFileDialog(QFileDialog& dialog) {
  ModalAnswer answer;
  // An accepted dialog with no selection is treated the same as Cancel.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    answer.button = IDOK;
    answer.path = FromQ(dialog.selectedFiles().first());
  }
  return answer;
}

ModalAnswer RealOpenFile(const ModalRequest& r) {
  QStringList filters;
  for (const auto& [description, pattern] : r.filter) {
    QString desc = ToQ(description), patterns = ToQ(pattern);
    // The request separates patterns with ';' and Qt expects spaces, so "Images" with
    // "*.png;*.jpg" becomes "Images (*.png *.jpg)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (desc.endsWith(QLatin1Char(')')) && desc.contains(QLatin1Char('(')))
      filters << desc;   // the description already names its patterns
    else
      filters << QStringLiteral("%1 (%2)").arg(desc, patterns);
  }
  QFileDialog dialog(OwnerWidget(r.owner), ToQ(r.caption), ToQ(r.initialPath));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!r.defaultExtension.empty()) dialog.setDefaultSuffix(ToQ(r.defaultExtension));
  return RunFileDialog(dialog);
}

ModalAnswer RealBrowseFolder(const ModalRequest& r) {
  QFileDialog dialog(OwnerWidget(r.owner), ToQ(r.caption));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);   // keeps the path editable
  if (!r.initialPath.empty()) dialog.setDirectory(ToQ(r.initialPath));
  return RunFileDialog(dialog);
}

// The desktop's opener on a folder. It fails at once when no file manager answers
// ("no method available"); one that is still running after a while runs the file
// manager itself, which then shows the folder.
bool OpenFolderWithOpener(const std::wstring& folder) {
  // Polls every 20 ms for up to 2000 ms, about a hundred checks.
  constexpr int kOpenerWaitMilliseconds = 2000, kPollMilliseconds = 20;
  const WatchedProcess opener = StartWatchedProcess(L"xdg-open " + command_line::QuoteArgument(folder));
  if (!opener) return false;
  int status = 0;
  bool ended = false;
  for (int waited = 0; !(ended = HasProcessEnded(opener, &status)) && waited < kOpenerWaitMilliseconds;
       waited += kPollMilliseconds)
    QThread::msleep(kPollMilliseconds);
  CloseWatchedProcess(opener);
  // An opener still running after the wait counts as success; one that ended counts only with exit
  // status 0.
  return !ended || status == 0;
}

ModalAnswer RealReveal(const ModalRequest& r) {
  QString path = ToQ(r.initialPath);
  // Asks the desktop's file manager over the session bus to show the item, passed as a single file
  // URL plus an empty startup id.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  QDBusConnection bus = QDBusConnection::sessionBus();
  bool shown = false;
  if (bus.isConnected()) {
    QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    // Only a real reply counts. An error reply, or no reply within 3000 ms, falls through to the
    // opener.
    shown = reply.type() == QDBusMessage::ReplyMessage;
  }
  // The fallback can only open the item's containing folder; it does not select the item.
  if (!shown) shown = OpenFolderWithOpener(QFileInfo(path).absolutePath().toStdWString());
  ModalAnswer answer;
  answer.button = shown ? IDOK : IDCANCEL;
  return answer;
}

}  // namespace

namespace platform_detail {

// A kind outside the listed cases returns a default-constructed answer.
ModalAnswer RealModal(const ModalRequest& r) {
  switch (r.kind) {
    case ModalKind::MessageBox: return RealMessageBox(r);
    case ModalKind::ChooseColor: return RealChooseColor(r);
    case ModalKind::OpenFile: return RealOpenFile(r);
    case ModalKind::BrowseFolder: return RealBrowseFolder(r);
    case ModalKind::Reveal: return RealReveal(r);
  }
  return {};
}

}  // namespace platform_detail
