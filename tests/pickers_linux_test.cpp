// What the pickers do with Linux's own paths: a backslash is part of a file name, and
// "show in folder" shows the file a symbolic link names (links are Linux's; Windows'
// shortcuts are files of their own).
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "pages/pickers.h"
#include "platform/seam.h"
#include "platform/system.h"
#include "platform/test_hooks.h"
#include "tests/test_support.h"

namespace {

HWND const kOwner = reinterpret_cast<HWND>(0x1234);

}  // namespace

TEST(PickImageFile, TakesABackslashAsPartOfTheName) {
  ModalScript script;
  ScopedModalScript guard(script);
  script.Path(L"/a/back\\slash.png");
  std::wstring path, name;
  ASSERT_TRUE(PickImageFile(ImageFilePicker(kOwner), &path, &name, L"/"));
  EXPECT_EQ(path, L"/a/back\\slash.png");
  EXPECT_EQ(name, L"back\\slash.png");
}

// ---- showing a file ---------------------------------------------------------------

TEST(RevealInFolder, ShowsTheFileOrTheTargetOfALink) {
  TempDir dir;
  WriteFileBytes(dir.file("manifest.json"), "{}");
  MakeFolder(dir.file("images"));
  WriteFileBytes(dir.file("images/frame.png"), "png");
  ASSERT_EQ(symlink(dir.file("manifest.json").c_str(), dir.file("absolute link").c_str()), 0);
  ASSERT_EQ(symlink("images/frame.png", dir.file("relative link").c_str()), 0);

  ModalScript script;
  ScopedModalScript guard(script);
  RevealInFolder(W(dir.file("manifest.json")));
  RevealInFolder(W(dir.file("absolute link")));
  RevealInFolder(W(dir.file("relative link")));
  RevealInFolder(W(dir.file("missing.png")));   // nothing to show, nothing said

  ASSERT_EQ(script.asked.size(), 3u);
  for (const ModalRequest& r : script.asked) EXPECT_EQ(r.kind, ModalKind::Reveal);
  EXPECT_EQ(script.asked[0].initialPath, W(dir.file("manifest.json")));
  EXPECT_EQ(script.asked[1].initialPath, W(dir.file("manifest.json")));
  EXPECT_TRUE(IsDirectoryW(script.asked[2].initialPath.substr(0, script.asked[2].initialPath.rfind(L'/'))));
  EXPECT_EQ(ReadFileBytes(WideToUtf8(script.asked[2].initialPath)), "png");
  EXPECT_EQ(script.asked[2].initialPath.substr(script.asked[2].initialPath.rfind(L'/')),
            L"/frame.png");
}

