// The pickers and the file operations behind the image buttons: what each dialog is
// asked, what comes back, and what lands in the theme folder.
#include <string>

#include <gtest/gtest.h>

#include "pages/pickers.h"
#include "platform/paths.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/test_support.h"
#include "theme/globals.h"
#include "theme/theme_files.h"

namespace {

// A fixed handle value, never created as a window here; each recorded request's owner is compared
// against it.
HWND const kOwner = reinterpret_cast<HWND>(0x1234);

// A name of `length` units of 'n', for paths of an exact length: LongName(254) plus ".png" after
// the one-unit root is 259 units.
std::string LongName(size_t length) { return std::string(length, 'n'); }

// The root of the system's paths as the pickers are given them, one separator.
const std::wstring kRoot(1, kPathSeparator);

}  // namespace

// ---- colour ---------------------------------------------------------------------

TEST(PickColor, OpensOnBlackAndGivesSixUpperCaseHexDigits) {
  // The script answers modal dialogs in the order they are queued and records each request in
  // `asked`; the guard keeps it in place while it lives.
  ModalScript script;
  ScopedModalScript guard(script);
  // Two colour answers, used in order. The first is RGB(0, 10, 255), which prints as 000AFF
  // because 10 is 0A in hex.
  script.Color(RGB(0, 10, 255));
  script.Color(RGB(0xAB, 0xCD, 0xEF));

  ColorPicker picker(kOwner);
  // CC_RGBINIT makes the dialog start on the colour the picker holds, and CC_FULLOPEN opens the
  // custom-colour part as well.
  EXPECT_EQ(picker.flags, CC_RGBINIT | CC_FULLOPEN);
  // Starting from white means a result that happened to equal the old text could not pass by
  // accident.
  std::wstring text = L"FFFFFF";
  ASSERT_TRUE(PickColor(picker, &text));
  EXPECT_EQ(text, L"000AFF");

  // A fresh picker remembers nothing: it opens on black again.
  ColorPicker again(kOwner);
  ASSERT_TRUE(PickColor(again, &text));
  // The second answer, 0xAB 0xCD 0xEF, comes back in upper case.
  EXPECT_EQ(text, L"ABCDEF");

  ASSERT_EQ(script.asked.size(), 2u);
  for (const ModalRequest& r : script.asked) {
    EXPECT_EQ(r.kind, ModalKind::ChooseColor);
    EXPECT_EQ(r.owner, kOwner);
    // Both requests start at zero: the first pick was not carried over, and the old text is not
    // used as the starting colour.
    EXPECT_EQ(r.color, 0u);
  }
  // No request arrived beyond those the test expected.
  EXPECT_EQ(script.unexpected, 0);
}

TEST(PickColor, ConfirmingBlackGivesZerosAndCancelLeavesTheTextAlone) {
  ModalScript script;
  ScopedModalScript guard(script);
  // Black is confirmed here, which is not the same as cancelling. A black pick must still write
  // six zeros rather than count as no choice.
  script.Color(0);
  script.Cancel();
  ColorPicker picker(kOwner);
  std::wstring text = L"123456";
  ASSERT_TRUE(PickColor(picker, &text));
  EXPECT_EQ(text, L"000000");
  text = L"123456";
  ColorPicker second(kOwner);
  // Cancel returns false and does not touch the caller's text.
  EXPECT_FALSE(PickColor(second, &text));
  EXPECT_EQ(text, L"123456");
}

// ---- files ----------------------------------------------------------------------

TEST(PickFile, AsksWithTheImageAndKeyFiltersAndTitles) {
  ModalScript script;
  ScopedModalScript guard(script);
  // Two distinct folders, so each request's initial path can be told apart.
  const std::wstring folder = JoinPath(kRoot, {L"themes", L"a"}), keys = JoinPath(kRoot, L"keys");
  script.Path(JoinPath(folder, L"photo.PNG"));
  script.Path(JoinPath(keys, L"theme.pem"));

  std::wstring path, name;
  // The image picker gives back both the full path and the bare name; the key picker below gives
  // only the path.
  ASSERT_TRUE(PickImageFile(ImageFilePicker(kOwner), &path, &name, folder));
  EXPECT_EQ(path, JoinPath(folder, L"photo.PNG"));
  EXPECT_EQ(name, L"photo.PNG");

  std::wstring key;
  ASSERT_TRUE(PickFile(KeyFilePicker(kOwner), &key, keys));
  EXPECT_EQ(key, JoinPath(keys, L"theme.pem"));

  ASSERT_EQ(script.asked.size(), 2u);
  const ModalRequest& image = script.asked[0];
  EXPECT_EQ(image.kind, ModalKind::OpenFile);
  EXPECT_EQ(image.owner, kOwner);
  EXPECT_EQ(image.caption, L"选择图片文件");
  ASSERT_EQ(image.filter.size(), 1u);
  // The two halves of the filter differ only in case.
  EXPECT_EQ(image.filter[0].first, L"*.PNG");
  EXPECT_EQ(image.filter[0].second, L"*.png");
  EXPECT_EQ(image.defaultExtension, L"JPG");
  EXPECT_EQ(image.initialPath, folder);
  const ModalRequest& pem = script.asked[1];
  EXPECT_EQ(pem.caption, L"选择私钥文件");
  ASSERT_EQ(pem.filter.size(), 1u);
  EXPECT_EQ(pem.filter[0].first, L"*.PEM");
  EXPECT_EQ(pem.filter[0].second, L"*.pem");
  EXPECT_EQ(pem.initialPath, keys);
}

// Each case pairs a picked path with the name expected after its last separator.
TEST(PickImageFile, GivesTheBareNameAfterTheLastSeparator) {
  struct Case {
    std::wstring picked, name;
  } cases[] = {
      {JoinPath(kRoot, {L"a", L"b", L"photo.PNG"}), L"photo.PNG"},
      {kRoot + L"photo.png", L"photo.png"},
      {L"photo.png", L"photo.png"},              // no folder at all: the whole path
      {JoinPath(kRoot, {L"a", L"新建 图片.v2.png"}), L"新建 图片.v2.png"},
  };
  // A fresh script for each case, so each case's single answer is used by its own call.
  for (const Case& c : cases) {
    ModalScript script;
    ScopedModalScript guard(script);
    script.Path(c.picked);
    std::wstring path, name;
    ASSERT_TRUE(PickImageFile(ImageFilePicker(kOwner), &path, &name, kRoot));
    EXPECT_EQ(path, c.picked);
    EXPECT_EQ(name, c.name);
  }
}

// Three calls in a row: one cancelled, one given an overlong path (with its message), and one
// given a path that just fits.
TEST(PickImageFile, CancelAndOverlongPathsLeaveTheBuffersAlone) {
  ModalScript script;
  ScopedModalScript guard(script);
  script.Cancel();
  // 259 units fit a 260-unit buffer; 260 do not.
  const std::wstring fits = kRoot + W(LongName(254)) + L".png";
  const std::wstring tooLong = kRoot + W(LongName(255)) + L".png";
  ASSERT_EQ(Utf16Length(fits), 259u);
  script.Path(tooLong);
  // This answer is for the message box that refuses the overlong path, so it sits in the queue
  // before the next picker's path.
  script.Ok();   // the message about it
  script.Path(fits);

  std::wstring path = L"keep", name = L"keep";
  EXPECT_FALSE(PickImageFile(ImageFilePicker(kOwner), &path, &name, kRoot));
  EXPECT_EQ(path, L"keep");
  EXPECT_EQ(name, L"keep");

  // The overlong pick fails just like a cancel, with both outputs unchanged.
  EXPECT_FALSE(PickImageFile(ImageFilePicker(kOwner), &path, &name, kRoot));
  EXPECT_EQ(path, L"keep");
  EXPECT_EQ(name, L"keep");
  // The requests so far are the cancelled dialog, the dialog that returned tooLong, and then the
  // message box at index 2.
  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_EQ(script.asked[2].kind, ModalKind::MessageBox);
  EXPECT_EQ(script.asked[2].owner, kOwner);
  EXPECT_EQ(script.asked[2].caption, L"皮肤制作工具");
  EXPECT_NE(script.asked[2].text.find(L"太长"), std::wstring::npos);

  ASSERT_TRUE(PickImageFile(ImageFilePicker(kOwner), &path, &name, kRoot));
  EXPECT_EQ(path, fits);
  EXPECT_EQ(script.unexpected, 0);
}

// ---- folders --------------------------------------------------------------------

TEST(BrowseForFolder, AsksWithTheTitleAndTheInitialSelection) {
  ModalScript script;
  ScopedModalScript guard(script);
  const std::wstring themes = JoinPath(kRoot, {L"home", L"user", L"themes"});
  const std::wstring last = JoinPath(kRoot, {L"home", L"user", L"last"});
  script.Path(themes);
  script.Cancel();
  // IDOK with an empty path: the browser was confirmed but gave no file-system path, and this must
  // count as a failure.
  script.answers.push_back({IDOK, 0, L""});   // confirmed, but no file-system path

  std::wstring path = L"before";
  // Only this first call's initial path is checked; the last two calls pass an empty one.
  ASSERT_TRUE(BrowseForFolder(kOwner, &path, last));
  EXPECT_EQ(path, themes);
  path = L"before";
  EXPECT_FALSE(BrowseForFolder(kOwner, &path, L""));
  EXPECT_FALSE(BrowseForFolder(kOwner, &path, L""));
  EXPECT_EQ(path, L"before");

  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_EQ(script.asked[0].kind, ModalKind::BrowseFolder);
  EXPECT_EQ(script.asked[0].owner, kOwner);
  EXPECT_EQ(script.asked[0].caption, L"选择路径:\n请选择您的皮肤工作路径");
  EXPECT_EQ(script.asked[0].initialPath, last);
  EXPECT_EQ(script.unexpected, 0);
}

TEST(BrowseForFolder, RefusesAFolderTooLongForItsBuffer) {
  ModalScript script;
  ScopedModalScript guard(script);
  // The root plus 259 units makes 260, one unit too many once the terminator needs room.
  script.Path(kRoot + W(LongName(259)));
  script.Ok();
  std::wstring path = L"before";
  EXPECT_FALSE(BrowseForFolder(kOwner, &path, L""));
  EXPECT_EQ(path, L"before");
  ASSERT_EQ(script.asked.size(), 2u);
  EXPECT_EQ(script.asked[1].kind, ModalKind::MessageBox);
  EXPECT_EQ(script.asked[1].caption, L"皮肤制作工具");
  EXPECT_EQ(script.unexpected, 0);
}

// ---- copying images into the theme -------------------------------------------------

class CopyImage : public testing::Test {
 protected:
  // Members are built in the order they are declared, so script_ exists before guard_ installs it.
  // The theme folder is "theme" in one temporary directory, and source files live in another.
  CopyImage() : guard_(script_) {
    MakeFolder(theme_.file("theme"));
    folder_ = W(theme_.file("theme"));
  }
  // The path of a file in the theme folder, joined with the temporary directory's own separator.
  std::string InTheme(const std::string& name) { return theme_.file("theme") + TempDir::kSeparator + name; }
  // The copy as the pages make it: the theme's copy, its result told.
  void Copy(const std::wstring& folder, const std::wstring& source, const std::wstring& name) {
    // CopyImageIntoTheme only returns a result; TellCopyResult is what shows any message, as the
    // failure test checks.
    TellCopyResult(CopyImageIntoTheme(folder, source, name));
  }

  TempDir theme_;
  TempDir elsewhere_;
  ModalScript script_;
  ScopedModalScript guard_;
  std::wstring folder_;
};

TEST_F(CopyImage, ReplacesAFileOfTheSameNameWithoutAsking) {
  WriteFileBytes(InTheme("button.png"), "old picture");
  // Twelve bytes that include a NUL and a 0xFF byte, so the check proves the copy is byte-exact
  // and does not stop at a zero.
  WriteFileBytes(elsewhere_.file("button.png"), std::string("new\0picture\xff", 12));
  Copy(folder_, W(elsewhere_.file("button.png")), L"button.png");
  EXPECT_EQ(ReadFileBytes(InTheme("button.png")), std::string("new\0picture\xff", 12));
  // Under another name (the key's file name), whatever the picked file is called.
  Copy(folder_, W(elsewhere_.file("button.png")), L"theme_frame.png");
  EXPECT_EQ(ReadFileBytes(InTheme("theme_frame.png")), std::string("new\0picture\xff", 12));
  // Replacing an existing file raised no dialog.
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(CopyImage, CopiesNothingOntoItself) {
  WriteFileBytes(InTheme("logo.png"), "the theme's own picture");
  // The exact path, and another spelling of it (a doubled separator, as a folder typed
  // with a trailing one gives): the file must neither be emptied nor complained about.
  Copy(folder_, W(InTheme("logo.png")), L"logo.png");
  // With a trailing separator on the folder, the joined target has a doubled separator yet names
  // the same file.
  Copy(folder_ + kRoot, W(InTheme("logo.png")), L"logo.png");
  // Here it is the source that is spelled with two separators.
  Copy(folder_, folder_ + kRoot + kRoot + L"logo.png", L"logo.png");
  // The content survives, so none of these spellings was treated as a different target to write
  // over the source.
  EXPECT_EQ(ReadFileBytes(InTheme("logo.png")), "the theme's own picture");
  EXPECT_TRUE(script_.asked.empty());
}

TEST_F(CopyImage, AFailedCopyIsReportedWithTheSystemErrorAndLosesNothing) {
  WriteFileBytes(InTheme("frame.png"), "kept");
  // This answer is for the error box shown by the second copy attempt; the first, direct call must
  // leave it unused.
  script_.Ok();
  const std::wstring missing = W(elsewhere_.file("gone.png"));
  // The theme's copy returns the failure and shows nothing itself.
  const CopyResult result = CopyImageIntoTheme(folder_, missing, L"frame.png");
  EXPECT_TRUE(script_.asked.empty());
  EXPECT_EQ(result.failure.what, kCopyFailedCall);
  EXPECT_EQ(result.failure.code, FileMissingError());
  // message is null for this failure. The text shown later is built from the failure's call and
  // code instead.
  EXPECT_EQ(result.message, nullptr);
  Copy(folder_, missing, L"frame.png");
  EXPECT_EQ(ReadFileBytes(InTheme("frame.png")), "kept");
  ASSERT_EQ(script_.asked.size(), 1u);
  const ModalRequest& r = script_.asked[0];
  EXPECT_EQ(r.kind, ModalKind::MessageBox);
  EXPECT_EQ(r.owner, nullptr);
  EXPECT_EQ(r.caption, L"Error");
  // The expected text is the call's label, the numeric code and the system's own wording for that
  // code.
  EXPECT_EQ(r.text, L"复制文件时遇到错误 failed with error " + std::to_wstring(FileMissingError()) + L": " +
                        SystemErrorText(FileMissingError()));

  // A target that cannot be written: the theme folder has vanished.
  WriteFileBytes(elsewhere_.file("new.png"), "picture");
  script_.Ok();
  // A folder that does not exist, so the target cannot be created.
  Copy(JoinPath(folder_, L"vanished"), W(elsewhere_.file("new.png")), L"x.png");
  ASSERT_EQ(script_.asked.size(), 2u);
  EXPECT_EQ(script_.asked[1].caption, L"Error");
  // Only the start of the text is compared, since the test does not fix which error code this case
  // gives.
  EXPECT_EQ(script_.asked[1].text.rfind(L"复制文件时遇到错误 failed with error ", 0), 0u);
  EXPECT_EQ(script_.unexpected, 0);
}

TEST_F(CopyImage, RefusesATargetPathTooLongForItsBuffer) {
  WriteFileBytes(elsewhere_.file("a.png"), "picture");
  // The 259 usable units, minus the folder and one separator, leave the room for the name. fits is
  // room-4 'n's plus ".png", exactly room, and tooLong is one unit longer. With a 40-unit folder,
  // room is 218.
  const size_t room = 259 - Utf16Length(folder_) - 1;   // units left for the name
  const std::wstring fits = W(LongName(room - 4)) + L".png";
  const std::wstring tooLong = W(LongName(room - 3)) + L".png";
  Copy(folder_, W(elsewhere_.file("a.png")), fits);
  EXPECT_EQ(ReadFileBytes(InTheme(WideToUtf8(fits))), "picture");
  EXPECT_TRUE(script_.asked.empty());

  script_.Ok();
  Copy(folder_, W(elsewhere_.file("a.png")), tooLong);
  // Nothing was created under the overlong name.
  EXPECT_FALSE(PathFileExistsW(JoinPath(folder_, tooLong)));
  ASSERT_EQ(script_.asked.size(), 1u);
  EXPECT_EQ(script_.asked[0].kind, ModalKind::MessageBox);
  EXPECT_EQ(script_.asked[0].caption, L"皮肤制作工具");
  EXPECT_EQ(script_.asked[0].text, L"图片在皮肤文件夹中的路径太长，无法复制。请使用较短的文件名。");
  // Unlike the picker's message box, this one has no owner.
  EXPECT_EQ(script_.asked[0].owner, nullptr);
}

// ---- deleting a theme file ----------------------------------------------------------

TEST(DeleteThemeFile, DeletesInTheThemeFolderAndIgnoresAMissingFile) {
  TempDir dir;
  WriteFileBytes(dir.file("Cached Theme.pak"), "cache");
  WriteFileBytes(dir.file("manifest.json"), "{}");
  // DeleteThemeFile works in the global ThemeFolder, so the test sets it here and clears it at the
  // end for the tests that follow.
  ThemeFolder = dir.wpath();
  ModalScript script;
  ScopedModalScript guard(script);
  // The name is given after a root separator, yet the file removed is the one in ThemeFolder, as
  // the checks below show.
  DeleteThemeFile(kRoot + L"Cached Theme.pak");
  // The same file again, and then one that never existed; neither raises a dialog.
  DeleteThemeFile(kRoot + L"Cached Theme.pak");
  DeleteThemeFile(kRoot + L"OSD401F.OSD");
  EXPECT_FALSE(PathFileExistsW(JoinPath(dir.wpath(), L"Cached Theme.pak")));
  // Other files in the folder are left alone.
  EXPECT_TRUE(PathFileExistsW(JoinPath(dir.wpath(), L"manifest.json")));
  EXPECT_TRUE(script.asked.empty());
  ThemeFolder.clear();
}
