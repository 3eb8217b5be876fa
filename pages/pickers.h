// Choosing colours, files and folders, and showing a file in the file manager. Every
// dialog goes through the modal seam (platform/seam.h), so a person gets the real
// dialogs and a test scripts them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win.h"
#include "theme/theme_files.h"

// Flags of the colour dialog record.
constexpr unsigned CC_RGBINIT = 0x1;     // start on the initial colour
constexpr unsigned CC_FULLOPEN = 0x2;    // open with the custom colour part expanded

// The colour dialog's record with its table of 16 custom colours. A new picker opens
// on black and remembers nothing from an earlier pick.
struct ColorPicker {
  explicit ColorPicker(HWND owner) : owner(owner) {}
  HWND owner = nullptr;
  COLORREF color = 0;                    // initial colour: black
  COLORREF customColors[16] = {};
  unsigned flags = CC_RGBINIT | CC_FULLOPEN;
};

// Runs the colour dialog. On confirm writes the colour as six upper-case hex digits
// (RRGGBB) into `text` and returns true; on cancel leaves `text` alone.
bool PickColor(ColorPicker& picker, std::wstring* text);

// Flags of the open-file dialog record.
constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
constexpr unsigned OFN_EXPLORER = 0x80000;

using FileFilter = std::vector<std::pair<std::wstring, std::wstring>>;   // (description, pattern)

// The open-file dialog's record, set up once per use.
struct FilePicker {
  FilePicker(HWND owner, FileFilter filter, std::wstring title)
      : owner(owner), filter(std::move(filter)), title(std::move(title)) {}
  HWND owner = nullptr;
  FileFilter filter;
  std::wstring title;
  int filterIndex = 1;
  std::wstring defaultExtension = L"JPG";
  unsigned flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
};

// The two pickers in use: images for the pages, the private key for packing.
// The image of `key`: "*.PNG" / "*.png", "选择图片文件"; for an image the browser shows
// in any web format (the new tab page's background and attribution) a second filter
// of those formats.
FilePicker ImageFilePicker(HWND owner, const std::string& key = {});
FilePicker KeyFilePicker(HWND owner);     // "*.PEM" / "*.pem", "选择私钥文件"

// Message (caption kToolCaption, OK only) when a picked image is a JPEG, GIF, BMP or
// WebP for a key whose image the browser decodes as a PNG only.
inline constexpr const wchar_t* kImageNotPngMessage =
    L"所选图片不是PNG图片：浏览器只在新标签页的背景和署名图片中显示JPEG、GIF、BMP和WebP图片，这里只显示PNG图片。请选择PNG图片。";
// Whether the picked file at `path` can be the image of `key` as far as its format
// goes: false, after kImageNotPngMessage, for an image of another format than PNG where
// the browser shows PNG only. A file that is no image of those formats is left to the
// checks and the preview, as before.
bool PickedImageFits(HWND owner, const std::string& key, const std::wstring& path);

// Runs the open-file dialog starting in `initialFolder`. True with the chosen file's
// full path in `path`; false on cancel, and false with a message when the path does
// not fit a buffer of `size` units (terminator included).
bool PickFile(const FilePicker& picker, std::wstring* path, const std::wstring& initialFolder,
              size_t size = 260);
// As PickFile; on success `name` also receives the bare file name (the part of the
// path after its last '/', or the whole path when it has none).
bool PickImageFile(const FilePicker& picker, std::wstring* path, std::wstring* name,
                   const std::wstring& initialFolder, size_t size = 260);

// The folder browser's title.
inline constexpr const wchar_t* kBrowseFolderTitle = L"选择路径:\n请选择您的皮肤工作路径";

// Runs the folder browser with `initialSelection` selected. True with the chosen
// folder in `path`; false on cancel, when the choice has no file-system path, or (with
// a message) when the path does not fit the 260-unit buffer.
bool BrowseForFolder(HWND owner, std::wstring* path, const std::wstring& initialSelection);

// Opens a file-manager window on the file's folder with the file selected. A shortcut
// (symbolic link) shows its target. Nothing is shown for a file that does not exist;
// when nothing opened the folder, a message (FolderNotOpenedMessage, caption
// kToolCaption, OK only, no owner) names the folder for the user to open.
void RevealInFolder(const std::wstring& path);
std::wstring FolderNotOpenedMessage(const std::wstring& folder);

// Tells what an image copy into the theme did (theme/theme_files.h): its message
// (caption kToolCaption, OK only, no owner) or the report of the failed call
// (ReportSystemError); nothing for a copy that went well.
void TellCopyResult(const CopyResult& result);
