/*
 * Serves the pack dialog's extras: the question about images no key names, a staged copy of the
 * theme folder without them, collecting what the browser made from that copy, and the ZIP export.
 * AskAboutUnusedImages fills the leave-out list that StagePackage and ExportThemeZip take. The
 * browser then packs StagePackage's folder, and CollectStagedPack moves its CRX and key beside
 * ThemeFolder and removes the temporary folder. Paths relative to the theme use '/' and become
 * on-disk paths only where files are touched.
 */
#include "app/pack_extras.h"

#include <cstdint>

#include "app/pack_watch.h"
#include "app/startup.h"
#include "browser/checks.h"
#include "browser/theme_zip.h"
#include "pages/pickers.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "theme/document.h"
#include "theme/globals.h"
#include "theme/theme_files.h"

namespace {

std::wstring OnDisk(const std::wstring& relative) {
  std::wstring path = relative;
  for (wchar_t& c : path)
    if (c == L'/') c = kPathSeparator;
  return path;
}

// Creates the folders on the way to `relative` under `root`.
bool MakeFoldersFor(const std::wstring& root, const std::wstring& relative) {
  // Each '/' ends one prefix: for "a/b/c.png" the folders a and a/b are made under root, never the
  // file itself. Folders already there are passed over.
  for (size_t slash = relative.find(L'/'); slash != std::wstring::npos; slash = relative.find(L'/', slash + 1)) {
    const std::wstring folder = JoinPath(root, OnDisk(relative.substr(0, slash)));
    if (!IsDirectoryW(folder) && !CreateDirectoryW(folder)) return false;
  }
  return true;
}

// Trailing separators are dropped while keeping at least one character, so that the last part is
// the folder's own name: "D:\themes\blue\" becomes "D:\themes\blue".
std::wstring TrimmedFolder(std::wstring folder) {
  while (folder.size() > 1 && (folder.back() == L'/' || folder.back() == kPathSeparator)) folder.pop_back();
  return folder;
}

}  // namespace

bool AskAboutUnusedImages(HWND dialog, std::vector<std::wstring>* leaveOut) {
  leaveOut->clear();
  std::vector<std::wstring> unused;
  SystemFailure failure;
  // A folder that cannot be read, or one with no unused image, asks nothing and goes on with
  // nothing left out.
  if (!FindUnusedImages(ThemeDocument, ThemeFolder, &unused, &failure) || unused.empty()) return true;
  std::wstring text = std::wstring(kUnusedImagesIntro) + L"\r\n";
  for (size_t i = 0; i < unused.size() && i < kUnusedImagesListed; ++i) text += L"\r\n• " + unused[i];
  // With 25 unused images, 20 are named and a last line says 5 more remain.
  if (unused.size() > kUnusedImagesListed)
    text += L"\r\n……以及另外" + std::to_wstring(unused.size() - kUnusedImagesListed) + L"张";
  text += L"\r\n\r\n" + std::wstring(kUnusedImagesQuestion);
  const int answer = MessageBoxW(dialog, text, kToolCaption, MB_OKCANCEL, {kIncludeImages}, kLeaveOutImages);
  if (answer == IDOK) {
    *leaveOut = unused;
    return true;
  }
  // The extra button keeps the images in, with an empty list. Cancel, or any other answer, returns
  // false.
  return answer == kFirstExtraButton;
}

std::wstring StagePackage(const std::vector<std::wstring>& leaveOut) {
  const std::wstring temporary = MakeTemporaryFolder();
  if (temporary.empty()) {
    ReportSystemError(L"准备打包时遇到错误");
    return {};
  }
  const std::wstring staged = JoinPath(temporary, PathFileName(TrimmedFolder(ThemeFolder)));
  std::vector<std::wstring> files;
  SystemFailure failure;
  // The failure is recorded at the first step that fails, and no later step runs after it.
  bool made = CreateDirectoryW(staged);
  if (!made) failure = LastSystemFailure(L"准备打包时遇到错误");
  if (made && !ThemePackageFiles(ThemeFolder, leaveOut, &files, &failure)) made = false;
  for (size_t i = 0; made && i < files.size(); ++i) {
    if (!MakeFoldersFor(staged, files[i]) ||
        !CopyFileW(JoinPath(ThemeFolder, OnDisk(files[i])), JoinPath(staged, OnDisk(files[i])), true)) {
      failure = LastSystemFailure(L"准备打包时遇到错误");
      made = false;
    }
  }
  // On any failure the whole temporary folder is removed, not only the staged copy.
  if (made) return staged;
  ReportSystemError(failure);
  RemoveFolderTree(temporary);
  return {};
}

void CollectStagedPack(const std::wstring& staged) {
  const std::wstring crx = CrxBesideFolder(staged);
  const std::wstring pem = KeyBesideFolder(staged);
  // A CRX made from the copy replaces one left beside the theme folder by an earlier pack.
  if (PathFileExistsW(crx)) MoveFileReplacing(crx, CrxBesideFolder(ThemeFolder));
  // A key beside the theme folder is never replaced: the browser made one only when
  // there was none.
  if (PathFileExistsW(pem) && !PathFileExistsW(KeyBesideFolder(ThemeFolder)))
    MoveFileReplacing(pem, KeyBesideFolder(ThemeFolder));
  // The parent of the staged copy is the temporary folder StagePackage made.
  RemoveFolderTree(ParentFolder(staged));
}

void ExportThemeZip(HWND dialog) {
  if (!HasNameAndVersion()) {
    MessageBoxW(dialog, L"皮肤名称和版本号不能为空", kToolCaption, MB_OK);
    return;
  }
  std::vector<std::wstring> leaveOut;
  if (!AskAboutUnusedImages(dialog, &leaveOut)) return;
  const std::wstring zip = ZipBesideFolder(ThemeFolder);
  SystemFailure failure;
  if (!WriteThemeZip(ThemeFolder, zip, leaveOut, &failure)) {
    MessageBoxW(dialog,
                std::wstring(kZipFailed) + L"\r\n\r\nZIP文件：" + zip + L"\r\n" + failure.what + L"：" +
                    FormatSystemMessage(failure.code),
                kToolCaption, MB_OK);
    return;
  }
  // A size that cannot be read shows as 0.
  const long long size = RegularFileSize(zip);
  const std::wstring text = std::wstring(kZipExported) + zip + L"\r\n大小：" +
                            ThousandsOf(size < 0 ? 0 : static_cast<uintmax_t>(size)) +
                            L" 字节\r\n\r\n可以把这个ZIP文件上传到皮肤商店。";
  if (MessageBoxW(dialog, text, kToolCaption, MB_OK | MB_ICONINFORMATION, {L"在文件夹中显示"}) == kFirstExtraButton)
    RevealInFolder(zip);
}
