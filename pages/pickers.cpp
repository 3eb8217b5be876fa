/*
 * Runs the colour, open-file and folder dialogs through RunModal. It also opens a file manager on
 * a file and shows the outcome of an image copy. Each dialog function fills a ModalRequest of one
 * kind and counts anything but IDOK, or an empty path, as a cancel: it returns false and leaves
 * its outputs as they were. A chosen path is written out only after FitsPathBuffer accepts it;
 * otherwise a message box explains why and the call returns false. Image picking pairs
 * ImageFilePicker's key-dependent filter with PickFile, and PickedImageFits then checks the format
 * of the picked file.
 */
#include "pages/pickers.h"

#include "platform/content.h"
#include "platform/paths.h"
#include "platform/fileops.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "theme/globals.h"
#include "theme/operations.h"
#include "theme/theme_files.h"

bool PickColor(ColorPicker& picker, std::wstring* text) {
  ModalRequest request;
  request.kind = ModalKind::ChooseColor;
  request.owner = picker.owner;
  request.color = picker.color;
  const ModalAnswer answer = RunModal(request);
  if (answer.button != IDOK) return false;
  picker.color = answer.color;
  *text = FormatColorHex(GetRValue(answer.color), GetGValue(answer.color), GetBValue(answer.color));
  return true;
}

FilePicker ImageFilePicker(HWND owner, const std::string& key) {
  FileFilter filter = {{L"*.PNG", L"*.png"}};
  // The PNG-only filter stays first, so filterIndex 1 still selects it when the broader filter is
  // added.
  if (BrowserTakesAnyImageFormat(key))
    filter.push_back({L"*.PNG;*.JPG;*.JPEG;*.GIF;*.BMP;*.WEBP", L"*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.webp"});
  return FilePicker(owner, std::move(filter), L"选择图片文件");
}

bool PickedImageFits(HWND owner, const std::string& key, const std::wstring& path) {
  int width = 0, height = 0;
  std::string format;
  // The file is decoded only for PNG-only keys. A file whose size or format cannot be decoded
  // passes here and is left to later checks.
  if (BrowserTakesAnyImageFormat(key) || !DecodeImageSize(path, &width, &height, &format) || format == "png")
    return true;
  MessageBoxW(owner, kImageNotPngMessage, kToolCaption, MB_OK);
  return false;
}

FilePicker KeyFilePicker(HWND owner) {
  return FilePicker(owner, {{L"*.PEM", L"*.pem"}}, L"选择私钥文件");
}

bool PickFile(const FilePicker& picker, std::wstring* path, const std::wstring& initialFolder,
              size_t size) {
  ModalRequest request;
  request.kind = ModalKind::OpenFile;
  request.owner = picker.owner;
  request.caption = picker.title;
  request.filter = picker.filter;
  request.defaultExtension = picker.defaultExtension;
  request.initialPath = initialFolder;
  const ModalAnswer answer = RunModal(request);
  if (answer.button != IDOK || answer.path.empty()) return false;
  // `size` counts the terminator, so the default of 260 allows a path of at most 259 units.
  if (!FitsPathBuffer(answer.path, size)) {
    MessageBoxW(picker.owner, L"所选文件的路径太长，无法使用。请选择路径较短的文件。", kToolCaption,
                MB_OK);
    return false;
  }
  *path = answer.path;
  return true;
}

bool PickImageFile(const FilePicker& picker, std::wstring* path, std::wstring* name,
                   const std::wstring& initialFolder, size_t size) {
  if (!PickFile(picker, path, initialFolder, size)) return false;
  *name = PathFileName(*path);
  return true;
}

bool BrowseForFolder(HWND owner, std::wstring* path, const std::wstring& initialSelection) {
  ModalRequest request;
  request.kind = ModalKind::BrowseFolder;
  request.owner = owner;
  request.caption = kBrowseFolderTitle;
  request.initialPath = initialSelection;
  const ModalAnswer answer = RunModal(request);
  if (answer.button != IDOK || answer.path.empty()) return false;
  if (!FitsPathBuffer(answer.path)) {
    MessageBoxW(owner, L"所选文件夹的路径太长，无法使用。请选择路径较短的文件夹。", kToolCaption,
                MB_OK);
    return false;
  }
  *path = answer.path;
  return true;
}

void RevealInFolder(const std::wstring& path) {
  std::wstring item = path;
  std::wstring target;
  // The existence check and the reveal both work on the shortcut's target when it resolves, and on
  // `path` itself when it does not.
  if (ResolveShortcutTarget(path, &target)) item = target;
  if (!PathFileExistsW(item)) return;
  ModalRequest request;
  request.kind = ModalKind::Reveal;
  request.initialPath = item;
  // IDOK means a file-manager window opened, so no fallback message is needed.
  if (RunModal(request).button == IDOK) return;
  // The message names the part before the last separator: "/home/u/a.png" gives "/home/u". With no
  // separator, the whole path is named.
  const size_t slash = LastPathSeparator(item);
  MessageBoxW(nullptr, FolderNotOpenedMessage(slash == std::wstring::npos ? item : item.substr(0, slash)),
              kToolCaption, MB_OK);
}

std::wstring FolderNotOpenedMessage(const std::wstring& folder) {
  return L"没有程序打开文件夹，系统中可能没有可用的文件管理器。请自行打开文件夹：\n" + folder;
}

void TellCopyResult(const CopyResult& result) {
  // The message and the system-error report are independent, so a result carrying both shows two
  // boxes.
  if (result.message) MessageBoxW(nullptr, result.message, kToolCaption, MB_OK);
  if (result.failure) ReportSystemError(result.failure);
}
